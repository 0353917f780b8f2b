#ifndef ZEPH_TESTS_ROUTE_ADAPTERS_FAKE_CASTLANE_H
#define ZEPH_TESTS_ROUTE_ADAPTERS_FAKE_CASTLANE_H

// A scripted stand-in for the library's service functions: records every call, answers with
// the results a test sets and hands events to the callback the adapter installed.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "zephcc/zephcc.h"

namespace fake_castlane {

struct ProviderAnswer {
  uint32_t kind = 0;
  uint64_t requestId = 0;
  uint32_t status = 0;
  uint32_t code = 0;
  std::string text;
  std::string payload;
  std::string thread;  // objectName of the QThread that answered
};

struct State {
  std::mutex mutex;
  std::vector<std::string> calls;
  zephcc_result_e createResult = ZEPHCC_RESULT_OK;
  zephcc_result_e routeStartResult = ZEPHCC_RESULT_OK;
  zephcc_result_e closeResult = ZEPHCC_RESULT_OK;
  uint8_t supportFlag = 1;
  zephcc_event_fn callback = nullptr;
  void* user = nullptr;
  std::vector<ProviderAnswer> answers;
  std::vector<std::string> closedSessions;
  std::vector<uint32_t> closeReasons;
  std::vector<std::string> startedSessions;
  std::function<void()> onRouteStop;  // may block, to model a slow stop
};

State& state();
void reset();
zephcc_service_t* service();  // the one fake service handle
// Calls the installed callback with `event`, as the library's thread would.
void deliver(const zephcc_event_t& event);
std::vector<std::string> calls();
bool called(const std::string& name);


// Entries, usable in both tables.
zephcc_result_e serviceCreate(const zephcc_service_config_t* config, zephcc_service_t** out);
zephcc_result_e serviceStart(zephcc_service_t* service);
zephcc_result_e serviceStop(zephcc_service_t* service);
void serviceRelease(zephcc_service_t* service);
zephcc_result_e serviceSetCallbacks(zephcc_service_t* service, const zephcc_service_callbacks_t* callbacks);
zephcc_result_e serviceClearCallbacks(zephcc_service_t* service);
zephcc_result_e serviceGetLastError(zephcc_service_t* service, zephcc_error_info_t* out);
zephcc_result_e submitProviderResult(zephcc_service_t* service, const zephcc_provider_result_t* result);
const char* resultMessage(uint32_t code);

zephcc_result_e rtmpCapabilities(zephcc_service_t* service, zephcc_rtmp_platform_capabilities_t* capabilities);
zephcc_result_e rtmpStart(zephcc_service_t* service, const zephcc_rtmp_service_config_t* config);
zephcc_result_e rtmpStop(zephcc_service_t* service);
zephcc_result_e rtmpRestart(zephcc_service_t* service, const zephcc_rtmp_service_config_t* config);
zephcc_result_e rtmpCloseSession(zephcc_service_t* service, const zephcc_rtmp_close_session_request_t* request);

zephcc_result_e dlnaCapabilities(zephcc_service_t* service, zephcc_dlna_platform_capabilities_t* capabilities);
zephcc_result_e dlnaStart(zephcc_service_t* service, const zephcc_dlna_service_config_t* config);
zephcc_result_e dlnaStop(zephcc_service_t* service);
zephcc_result_e dlnaRestart(zephcc_service_t* service, const zephcc_dlna_service_config_t* config);
zephcc_result_e dlnaStartSession(zephcc_service_t* service, const char* session);
zephcc_result_e dlnaFeedback(zephcc_service_t* service, const zephcc_dlna_player_feedback_t* feedback);
zephcc_result_e dlnaCloseSession(zephcc_service_t* service, const char* session);
zephcc_result_e dlnaPolicyDisconnect(zephcc_service_t* service, const zephcc_dlna_policy_disconnect_t* policy);

zephcc_result_e airPlayCapabilities(zephcc_service_t* service, zephcc_ios_airplay_platform_capabilities_t* capabilities);
zephcc_result_e airPlayStart(zephcc_service_t* service, const zephcc_ios_airplay_service_config_t* config);
zephcc_result_e airPlayStop(zephcc_service_t* service);
zephcc_result_e airPlayRestart(zephcc_service_t* service, const zephcc_ios_airplay_service_config_t* config);
zephcc_result_e airPlayDisconnectPeer(zephcc_service_t* service, const char* peer);
zephcc_result_e airPlayDecoderUnavailable(zephcc_service_t* service, const char* session);

}  // namespace fake_castlane

#endif  // ZEPH_TESTS_ROUTE_ADAPTERS_FAKE_CASTLANE_H
