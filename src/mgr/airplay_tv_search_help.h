#ifndef ZEPH_MGR_AIRPLAY_TV_SEARCH_HELP_H
#define ZEPH_MGR_AIRPLAY_TV_SEARCH_HELP_H

#include <QList>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>

#include "services/cast_screen_service_common/cast_screen_types.h"

// The AirPlay TV search helper. Lives on a thread of its own, started at construction; its
// initialisation, its search timer and the timer's steps run there.
class CAirplayTvSearchHelp : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSearchStartedEvent = 2002;
  static constexpr int kSearchStepIntervalMs = 4000;

  CAirplayTvSearchHelp();
  ~CAirplayTvSearchHelp() override;

  // Starts a discovery: the next timer step announces it, later steps only count.
  void startSearch();
  int stepCount() const { return steps_; }

 signals:
  void signalSessionEventOccurred(CastScreen::TargetDevice dev, int event);
  void signalErrorOccurred(CastScreen::TargetDevice dev, int error);
  void availableDevices(const QList<CastScreen::AirplayTVDevice>& devices);
  void availableDevicesChanged(const QList<CastScreen::AirplayTVDevice>& newDevices,
                               const QList<CastScreen::AirplayTVDevice>& changedDevices,
                               const QList<CastScreen::AirplayTVDevice>& offlineDevices);
  void signalStartFinish();

 public slots:
  void slot_timer_out();

 private:
  void initOnThread();

  QThread thread_;
  QTimer* timer_ = nullptr;  // child, made and used on thread_
  bool discoveryAnnounced_ = true;  // thread_
  std::atomic<int> steps_{0};
};

#endif  // ZEPH_MGR_AIRPLAY_TV_SEARCH_HELP_H
