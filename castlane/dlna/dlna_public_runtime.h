#ifndef CASTLANE_DLNA_DLNA_PUBLIC_RUNTIME_H
#define CASTLANE_DLNA_DLNA_PUBLIC_RUNTIME_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "zephcc/zephcc.h"

namespace zephcc::session::dlna {

// The DLNA receive runtime a service owns. The service reaches it only through these
// operations; Create makes the library's own runtime. The interface has no state of its own, so a
// test can put a runtime of its own in a service's slot (zephcc::core::SetDlnaRuntimeForTesting).
//
// Until the DLNA renderer is built, Create returns a runtime that answers 3 (unsupported).
class DlnaPublicRuntime {
 public:
  using EventCallback = std::function<void(const zephcc_event_t& event)>;
  using AnswerHandler = std::function<void(const zephcc_provider_result_t& answer)>;
  // (first text, second text, payload text, value, DLNA facts, answer handler, out request id).
  using ProviderRequestCallback = std::function<zephcc_result_e(
      const std::string& first_text, const std::string& second_text,
      const std::string& payload_text, uint32_t value, const zephcc_dlna_event_facts_t& facts,
      AnswerHandler answer, uint64_t* request_id)>;

  // The library's runtime, never empty. Its destructor stops it.
  static std::unique_ptr<DlnaPublicRuntime> Create();

  virtual ~DlnaPublicRuntime() = default;

  virtual zephcc_result_e CloseSession(const std::string& session_id) = 0;
  // The record is at least 40 bytes with a non-null session id.
  virtual zephcc_result_e ExternalPolicyDisconnect(
      const zephcc_dlna_external_policy_disconnect_t& policy) = 0;
  // 1 for a null record; otherwise writes the platform code at 4 and the four flags at 8 to 11;
  // the size field is not touched.
  virtual zephcc_result_e GetPlatformCapabilities(
      zephcc_dlna_platform_capabilities_t* capabilities) = 0;
  // Stops, clears the sessions and starts again with the new config.
  virtual zephcc_result_e Restart(const zephcc_dlna_service_config_t& config) = 0;
  // Replaces the event callable; the runtime calls it for every DLNA event, on its own threads.
  virtual void SetEventCallback(EventCallback callback) = 0;
  // Replaces the callable through which the runtime asks the host to admit a DLNA session.
  virtual void SetProviderRequestCallback(ProviderRequestCallback callback) = 0;
  // The config is at least 24 bytes with a non-null name.
  virtual zephcc_result_e Start(const zephcc_dlna_service_config_t& config) = 0;
  // 6 while stopping, 8 unknown session, 9 when not waiting for the host, else 0.
  virtual zephcc_result_e StartSession(const std::string& session_id) = 0;
  // Stops the engine and ends every DLNA session; safe when not started.
  virtual zephcc_result_e Stop() = 0;
  // The record is at least 64 bytes with a non-null session id (6 while stopping).
  virtual zephcc_result_e SubmitPlayerFeedback(const zephcc_dlna_player_feedback_t& feedback) = 0;

 protected:
  DlnaPublicRuntime() = default;
};

}  // namespace zephcc::session::dlna

#endif  // CASTLANE_DLNA_DLNA_PUBLIC_RUNTIME_H
