#ifndef ZEPH_MGR_DETAIL_UPLOAD_TIMERS_H
#define ZEPH_MGR_DETAIL_UPLOAD_TIMERS_H

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

#include "services/cast_screen_service_common/cast_screen_types.h"

// One periodic connection-detail upload per casting session, keyed by the session.
class DetailUploadTimers : public QObject {
  Q_OBJECT

 public:
  explicit DetailUploadTimers(std::chrono::milliseconds interval, QObject* parent = nullptr);

  void start(const QString& key, const CastScreen::TargetDevice& device);
  void stop(const QString& key);
  void stopAll();
  bool isRunning(const QString& key) const { return timers_.contains(key); }

 signals:
  void signalUploadRequested(CastScreen::TargetDevice device);

 private:
  const std::chrono::milliseconds interval_;
  QHash<QString, std::shared_ptr<QTimer>> timers_;
};

#endif  // ZEPH_MGR_DETAIL_UPLOAD_TIMERS_H
