#include "mgr/airplay_tv_search_help.h"

#include <QMetaObject>

CAirplayTvSearchHelp::CAirplayTvSearchHelp() {
  CastScreen::registerCastScreenMetaTypes();
  thread_.setObjectName(QStringLiteral("airplay_tv_search"));
  moveToThread(&thread_);
  connect(&thread_, &QThread::started, this, &CAirplayTvSearchHelp::initOnThread);
  thread_.start();
}

CAirplayTvSearchHelp::~CAirplayTvSearchHelp() {
  // The timer belongs to the helper's thread: stop and delete it there before the thread ends.
  if (thread_.isRunning()) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          delete timer_;
          timer_ = nullptr;
        },
        Qt::BlockingQueuedConnection);
  }
  thread_.quit();
  thread_.wait();
}

void CAirplayTvSearchHelp::initOnThread() {
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, &CAirplayTvSearchHelp::slot_timer_out);
  emit signalStartFinish();
}

void CAirplayTvSearchHelp::startSearch() {
  QMetaObject::invokeMethod(this, [this] {
    if (timer_ == nullptr) return;
    discoveryAnnounced_ = false;
    steps_ = 0;
    timer_->start(0);
  });
}

void CAirplayTvSearchHelp::slot_timer_out() {
  ++steps_;
  if (discoveryAnnounced_) return;
  discoveryAnnounced_ = true;
  emit signalSessionEventOccurred(CastScreen::TargetDevice{}, kSearchStartedEvent);
  if (timer_ != nullptr) timer_->setInterval(kSearchStepIntervalMs);
}
