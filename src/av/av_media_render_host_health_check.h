#ifndef ZEPH_AV_AV_MEDIA_RENDER_HOST_HEALTH_CHECK_H
#define ZEPH_AV_AV_MEDIA_RENDER_HOST_HEALTH_CHECK_H

#include <QString>

class AVMediaRenderHost;

// The once-a-second check each media process makes of the shared render host: the heartbeat
// age in stages (5000 ms each); each stage is logged once, by the first process to reach it;
// at stage 3, or with the host thread gone, the process abandons the host's thread.
class AVMediaRenderHostHealthCheck {
 public:
  enum class Outcome {
    Healthy,    // a heartbeat was requested
    Late,       // stage 1 or 2: logged, a heartbeat was requested
    Abandoned,  // the host's thread was abandoned by this check (once per check object)
    Gone,       // abandoned earlier by this check
  };

  static constexpr int kStageMs = 5000;
  static constexpr int kLastStage = 3;

  AVMediaRenderHostHealthCheck(AVMediaRenderHost* host, QString deviceId,
                               int stageMs = kStageMs);

  Outcome check();

 private:
  AVMediaRenderHost* host_;
  const QString deviceId_;
  const int stageMs_;
  bool abandoned_ = false;
};

#endif  // ZEPH_AV_AV_MEDIA_RENDER_HOST_HEALTH_CHECK_H
