// The two questions about a sender that the host answers: may it cast (admission), and
// which display size and frame rate to announce to it (capability).
#ifndef CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_ADMISSION_QUESTIONS_H
#define CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_ADMISSION_QUESTIONS_H

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "airplay/runtime/airplay_event_translation.h"
#include "airplay/runtime/airplay_provider_sink.h"
#include "airplay/runtime/airplay_session_book.h"
#include "airplay/runtime/listener_records.h"
#include "airplay/runtime/listener_runtime.h"
#include "airplay/runtime/session_connection_records.h"

namespace zephcastlane::ios_airplay {

class AirPlayAdmissionQuestions {
 public:
  static constexpr std::uint32_t kDefaultCapabilityTimeoutMs = 3000;

  // The listener is held weakly: an answer may come after the runtime has gone.
  AirPlayAdmissionQuestions(AirPlaySessionBook& sessions, AirPlayEventTranslation& events,
                            std::weak_ptr<ListenerRuntime> listener);

  void SetProviderSink(AirPlayProviderSink sink);
  // A start: questions reach the host again, capability questions wait this long.
  void Open(std::uint32_t capabilityTimeoutMs);
  // A stop: waiting capability questions return at once, later ones do not ask the host.
  void Close();

  // Listener handlers.
  void OnAdmissionRequest(const AdmissionRequest& request);
  void OnSnapshot(const SessionConnectionSnapshot& snapshot);
  CapabilityResult OnCapabilityRequest(const CapabilityRequest& request);

  static std::string AdmissionPayload(const AdmissionRequest& request);
  static std::string CapabilityPayload(const CapabilityRequest& request);
  static std::int32_t AdmissionOutcomeFor(std::uint32_t answerResult);

 private:
  struct CapabilityWaitState {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    CapabilityResult result;
  };

  static void StoreCapabilityAnswer(CapabilityWaitState& state, const zephcc_provider_result_t& answer);
  void ForgetWaiter(const std::shared_ptr<CapabilityWaitState>& state);
  void ResolveWithFailure(const AdmissionRequest& request, const char* message);

  AirPlaySessionBook& sessions_;
  AirPlayEventTranslation& events_;
  const std::weak_ptr<ListenerRuntime> listener_;

  std::mutex mutex_;
  AirPlayProviderSink sink_;
  std::vector<std::weak_ptr<CapabilityWaitState>> waiters_;
  std::uint32_t capabilityTimeoutMs_ = kDefaultCapabilityTimeoutMs;
  bool stopping_ = false;
};

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_ADMISSION_QUESTIONS_H
