#include "av/av_media_render_host_health_check.h"

#include <algorithm>
#include <utility>

#include "av/av_media_render_host.h"
#include "base/log_msg.h"

AVMediaRenderHostHealthCheck::AVMediaRenderHostHealthCheck(AVMediaRenderHost* host,
                                                           QString deviceId, int stageMs)
    : host_(host), deviceId_(std::move(deviceId)), stageMs_(std::max(1, stageMs)) {}

AVMediaRenderHostHealthCheck::Outcome AVMediaRenderHostHealthCheck::check() {
  if (abandoned_) return Outcome::Gone;
  const bool running = host_->isRunning();
  const long long age = host_->heartbeatAgeMilliseconds();
  if (running && age >= 0) {
    const long long stage = age / stageMs_;
    if (stage == 0) {
      host_->requestHeartbeat();
      return Outcome::Healthy;
    }
    const int reached = static_cast<int>(std::min<long long>(stage, kLastStage));
    const int before = host_->advanceRenderHangTimeoutStage(reached);
    for (int k = before + 1; k <= reached; ++k) {
      LOG(ERROR) << "AVMediaProcess render host heartbeat timed out, deviceID: "
                 << deviceId_.toStdString() << ", stage: " << k << "/" << kLastStage
                 << ", running: " << 1 << ", heartbeatAge: " << age
                 << " ms, timeout: " << static_cast<long long>(k) * stageMs_ << " ms";
    }
    if (reached < kLastStage) {
      host_->requestHeartbeat();
      return Outcome::Late;
    }
  } else if (age < 0) {
    LOG(ERROR) << "AVMediaProcess render host unavailable, deviceID: " << deviceId_.toStdString()
               << ", running: " << (running ? 1 : 0) << ", heartbeatAge: " << age << " ms";
  }
  abandoned_ = true;
  host_->abandonThread(true);
  return Outcome::Abandoned;
}
