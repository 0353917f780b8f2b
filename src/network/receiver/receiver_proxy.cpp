#include "network/receiver/receiver_proxy.h"

ReceiverProxy::ReceiverProxy() : thread_(std::make_unique<QThread>()) {
  connect(thread_.get(), &QThread::started, this, &ReceiverProxy::onStarted);
}

ReceiverProxy::~ReceiverProxy() { stop(); }

void ReceiverProxy::start() {
  moveToThread(thread_.get());
  thread_->start(QThread::InheritPriority);
}

void ReceiverProxy::stop() {
  if (!thread_->isRunning()) return;
  thread_->quit();
  thread_->wait();
}
