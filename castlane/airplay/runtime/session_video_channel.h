// The mirror side of one AirPlay connection: remembers the announced codec, refuses
// frames of another codec, and turns every item into a VideoEvent.
#ifndef CASTLANE_AIRPLAY_RUNTIME_SESSION_VIDEO_CHANNEL_H
#define CASTLANE_AIRPLAY_RUNTIME_SESSION_VIDEO_CHANNEL_H

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "airplay/runtime/session_media_records.h"
#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay {

class SessionVideoChannel {
 public:
  SessionVideoChannel(std::string sessionId, std::string deviceId);
  SessionVideoChannel(const SessionVideoChannel&) = delete;
  SessionVideoChannel& operator=(const SessionVideoChannel&) = delete;

  zephcc_result_e ReportCodec(std::int32_t codec, const VideoEventHandler& handler);
  zephcc_result_e ReportSize(float sourceWidth, float sourceHeight, float width, float height,
                             const VideoEventHandler& handler);
  zephcc_result_e ReportPaused(const VideoEventHandler& handler);
  zephcc_result_e ReportResumed(const VideoEventHandler& handler);
  zephcc_result_e PushPacket(const VideoPacketInput& packet, const VideoEventHandler& handler);
  zephcc_result_e ReportStopped(const VideoEventHandler& handler);
  zephcc_result_e ReportUnsupported(const VideoEventHandler& handler);
  zephcc_result_e ReportChannelFault(bool wasReset, const VideoEventHandler& handler);
  // Ends the channel for good; no event.
  void Close();

 private:
  VideoEvent MakeEvent(std::int32_t kind) const;
  template <typename Build>
  zephcc_result_e Emit(Build build, const VideoEventHandler& handler);

  std::mutex mutex_;
  const std::string sessionId_;
  const std::string deviceId_;
  bool opened_ = false;
  bool closed_ = false;
  bool paused_ = false;
  bool packetSeen_ = false;
  bool faulted_ = false;
  bool unsupported_ = false;
  std::int32_t codec_ = 0;
};

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_SESSION_VIDEO_CHANNEL_H
