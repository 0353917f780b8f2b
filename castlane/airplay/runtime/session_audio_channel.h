// The audio side of one AirPlay connection: remembers the announced compression type,
// refuses frames that do not match it, and turns every item into an AudioEvent.
#ifndef CASTLANE_AIRPLAY_RUNTIME_SESSION_AUDIO_CHANNEL_H
#define CASTLANE_AIRPLAY_RUNTIME_SESSION_AUDIO_CHANNEL_H

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "airplay/runtime/session_media_records.h"
#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay {

class SessionAudioChannel {
 public:
  SessionAudioChannel(std::string sessionId, std::string deviceId);
  SessionAudioChannel(const SessionAudioChannel&) = delete;
  SessionAudioChannel& operator=(const SessionAudioChannel&) = delete;

  zephcc_result_e ReportFormat(std::int32_t compressionType, const AudioEventHandler& handler);
  zephcc_result_e PushPacket(const AudioPacketInput& packet, const AudioEventHandler& handler);
  zephcc_result_e ReportFlush(const AudioEventHandler& handler);
  zephcc_result_e ReportVolume(float volume, const AudioEventHandler& handler);
  zephcc_result_e ReportMetadata(const std::uint8_t* data, std::uint64_t count,
                                 const AudioEventHandler& handler);
  zephcc_result_e ReportCoverArt(const std::uint8_t* data, std::uint64_t count,
                                 const AudioEventHandler& handler);
  zephcc_result_e ReportProgress(std::uint32_t start, std::uint32_t current, std::uint32_t end,
                                 const AudioEventHandler& handler);
  zephcc_result_e ReportStopped(const AudioEventHandler& handler);
  zephcc_result_e ReportDecoderUnavailable(const AudioEventHandler& handler);
  // Ends the channel for good; no event.
  void Close();

 private:
  // Fills what every event of this channel carries; called under the mutex.
  AudioEvent MakeEvent(std::int32_t kind) const;
  // Runs `build` under the mutex when the channel is open (and started, when asked);
  // `build` returns the event to send or a result that ends the operation without one.
  template <typename Build>
  zephcc_result_e Emit(bool needsStarted, Build build, const AudioEventHandler& handler);

  std::mutex mutex_;
  const std::string sessionId_;
  const std::string deviceId_;
  bool started_ = false;
  bool closed_ = false;
  bool formatSupported_ = true;
  std::int32_t format_ = 0;
};

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_SESSION_AUDIO_CHANNEL_H
