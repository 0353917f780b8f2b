// The listener's record of one AirPlay sender: its identity and ids, the admission
// question and its wait, the terminal step, and its audio and video channels.
#ifndef CASTLANE_AIRPLAY_RUNTIME_SESSION_CONNECTION_RUNTIME_H
#define CASTLANE_AIRPLAY_RUNTIME_SESSION_CONNECTION_RUNTIME_H

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "airplay/runtime/session_audio_channel.h"
#include "airplay/runtime/session_connection_records.h"
#include "airplay/runtime/session_video_channel.h"
#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay {

class SessionConnectionRuntime {
 public:
  explicit SessionConnectionRuntime(SessionConnectionFacts facts);
  SessionConnectionRuntime(const SessionConnectionRuntime&) = delete;
  SessionConnectionRuntime& operator=(const SessionConnectionRuntime&) = delete;

  // Asks the host through `handler` and blocks until the answer, the time-out or the end
  // of the connection; true only when the sender was admitted.
  bool RequestAdmission(std::uint64_t requestId, std::uint32_t timeoutMs,
                        const AdmissionRequestHandler& handler);
  zephcc_result_e ResolveAdmission(const AdmissionDecision& decision);
  void CancelAdmission(std::int32_t outcome);
  zephcc_result_e MarkActive();
  zephcc_result_e BeginTerminal(std::int32_t reason, bool flag, std::int32_t code,
                                const SessionTerminalHandler& handler);
  zephcc_result_e RequestStop(std::int32_t reason, bool flag, std::int32_t code,
                              const SessionTerminalHandler& handler);
  SessionConnectionSnapshot Snapshot() const;
  // The sender tore its session or streams down: its connection closing then is its own
  // deliberate end, not a failure.
  void MarkTornDownBySender();
  bool TornDownBySender() const;

  // Channel operations that need an active connection.
  zephcc_result_e ReportAudioFormat(std::int32_t compressionType, const AudioEventHandler& handler);
  zephcc_result_e PushAudioPacket(const AudioPacketInput& packet, const AudioEventHandler& handler);
  zephcc_result_e ReportVideoCodec(std::int32_t codec, const VideoEventHandler& handler);
  zephcc_result_e ReportVideoSize(float sourceWidth, float sourceHeight, float width, float height,
                                  const VideoEventHandler& handler);
  zephcc_result_e ReportVideoPaused(const VideoEventHandler& handler);
  zephcc_result_e ReportVideoResumed(const VideoEventHandler& handler);
  zephcc_result_e PushVideoPacket(const VideoPacketInput& packet, const VideoEventHandler& handler);
  zephcc_result_e ReportVideoUnsupported(const VideoEventHandler& handler);
  zephcc_result_e ReportVideoChannelFault(bool wasReset, const VideoEventHandler& handler);

  // The channels themselves, for the operations that work in any connection state.
  SessionAudioChannel& audio() { return audio_; }
  SessionVideoChannel& video() { return video_; }

 private:
  static bool IsTerminal(std::int32_t state);
  // Called under the mutex.
  void ApplyOutcome(std::int32_t outcome, std::int32_t code, std::string message);
  // 0 when the connection is active, else 6 (terminal) or 9; read under the mutex.
  zephcc_result_e ActiveGate() const;
  void CloseChannels();

  mutable std::mutex mutex_;
  std::condition_variable admissionChanged_;
  const SessionConnectionFacts facts_;
  SessionConnectionSnapshot state_;
  bool tornDownBySender_ = false;
  SessionAudioChannel audio_;
  SessionVideoChannel video_;
};

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_SESSION_CONNECTION_RUNTIME_H
