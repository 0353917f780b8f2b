#include "mgr/detail_upload_timers.h"

DetailUploadTimers::DetailUploadTimers(std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), interval_(interval) {}

void DetailUploadTimers::start(const QString& key, const CastScreen::TargetDevice& device) {
  if (key.isEmpty()) return;
  auto timer = std::make_shared<QTimer>();
  timer->setInterval(interval_);
  connect(timer.get(), &QTimer::timeout, this, [this, device] { emit signalUploadRequested(device); });
  timer->start();
  timers_.insert(key, timer);  // replaces (and so stops) an older timer of the same session
}

void DetailUploadTimers::stop(const QString& key) { timers_.remove(key); }

void DetailUploadTimers::stopAll() { timers_.clear(); }
