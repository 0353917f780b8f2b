#include "mgr/provider_thread.h"

#include <QMetaObject>

ProviderThread::ProviderThread(const QString& name) { thread_.setObjectName(name); }

ProviderThread::~ProviderThread() { stop(); }

void ProviderThread::start() {
  if (target_) return;
  target_ = std::make_unique<QObject>();
  target_->moveToThread(&thread_);
  thread_.start();
}

void ProviderThread::stop() {
  if (!target_) return;
  thread_.quit();
  thread_.wait();
  target_.reset();
}

ProviderThread::Dispatcher ProviderThread::dispatcher() const {
  QPointer<QObject> target(target_.get());
  return [target](std::function<void()> closure) {
    if (!target.isNull()) QMetaObject::invokeMethod(target.data(), std::move(closure), Qt::QueuedConnection);
  };
}
