#include "fake_castlane.h"

#include <QThread>

#include <algorithm>

namespace fake_castlane {

namespace {
int g_handle = 0;

void note(const std::string& call) {
  std::lock_guard lock(state().mutex);
  state().calls.push_back(call);
}
}  // namespace

State& state() {
  static State s;
  return s;
}

void reset() {
  std::lock_guard lock(state().mutex);
  State& s = state();
  s.calls.clear();
  s.createResult = s.routeStartResult = s.closeResult = ZEPHCC_RESULT_OK;
  s.supportFlag = 1;
  s.callback = nullptr;
  s.user = nullptr;
  s.answers.clear();
  s.closedSessions.clear();
  s.closeReasons.clear();
  s.startedSessions.clear();
  s.onRouteStop = nullptr;
}

zephcc_service_t* service() { return reinterpret_cast<zephcc_service_t*>(&g_handle); }

void deliver(const zephcc_event_t& event) {
  zephcc_event_fn callback = nullptr;
  void* user = nullptr;
  {
    std::lock_guard lock(state().mutex);
    callback = state().callback;
    user = state().user;
  }
  if (callback) callback(service(), &event, user);
}

std::vector<std::string> calls() {
  std::lock_guard lock(state().mutex);
  return state().calls;
}

bool called(const std::string& name) {
  const auto all = calls();
  return std::find(all.begin(), all.end(), name) != all.end();
}

zephcc_result_e serviceCreate(const zephcc_service_config_t* config, zephcc_service_t** out) {
  note("create");
  if (config == nullptr || config->size < 24) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  std::lock_guard lock(state().mutex);
  if (state().createResult != ZEPHCC_RESULT_OK) return state().createResult;
  *out = service();
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e serviceStart(zephcc_service_t*) {
  note("start");
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e serviceStop(zephcc_service_t*) {
  note("stop");
  return ZEPHCC_RESULT_OK;
}

void serviceRelease(zephcc_service_t*) { note("release"); }

zephcc_result_e serviceSetCallbacks(zephcc_service_t*, const zephcc_service_callbacks_t* callbacks) {
  note("set_callbacks");
  std::lock_guard lock(state().mutex);
  state().callback = callbacks->on_event;
  state().user = callbacks->user_data;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e serviceClearCallbacks(zephcc_service_t*) {
  note("clear_callbacks");
  std::lock_guard lock(state().mutex);
  state().callback = nullptr;
  state().user = nullptr;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e serviceGetLastError(zephcc_service_t*, zephcc_error_info_t* out) {
  *out = zephcc_error_info_t{};
  out->size = 48;
  out->detail_code = 777;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e submitProviderResult(zephcc_service_t*, const zephcc_provider_result_t* result) {
  ProviderAnswer answer{result->request_kind,
                        result->request_id,
                        result->result,
                        result->detail_code,
                        result->text ? result->text : "",
                        result->size >= 40 && result->second_text ? result->second_text : "",
                        QThread::currentThread()->objectName().toStdString()};
  std::lock_guard lock(state().mutex);
  state().answers.push_back(answer);
  return ZEPHCC_RESULT_OK;
}

const char* resultMessage(uint32_t code) { return zephcc_result_message(code); }

zephcc_result_e rtmpCapabilities(zephcc_service_t*, zephcc_rtmp_platform_capabilities_t* capabilities) {
  std::lock_guard lock(state().mutex);
  capabilities->features[0] = state().supportFlag;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e rtmpStart(zephcc_service_t*, const zephcc_rtmp_service_config_t*) {
  note("rtmp_start");
  std::lock_guard lock(state().mutex);
  return state().routeStartResult;
}

zephcc_result_e rtmpStop(zephcc_service_t*) {
  note("rtmp_stop");
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e rtmpRestart(zephcc_service_t*, const zephcc_rtmp_service_config_t*) {
  note("rtmp_restart");
  std::lock_guard lock(state().mutex);
  return state().routeStartResult;
}

zephcc_result_e rtmpCloseSession(zephcc_service_t*, const zephcc_rtmp_close_session_request_t* request) {
  note("rtmp_close");
  std::lock_guard lock(state().mutex);
  state().closedSessions.push_back(request->stream_key);
  state().closeReasons.push_back(request->reason);
  return state().closeResult;
}

zephcc_result_e dlnaCapabilities(zephcc_service_t*, zephcc_dlna_platform_capabilities_t* capabilities) {
  std::lock_guard lock(state().mutex);
  capabilities->flags[0] = state().supportFlag;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e dlnaStart(zephcc_service_t*, const zephcc_dlna_service_config_t*) {
  note("dlna_start");
  std::lock_guard lock(state().mutex);
  return state().routeStartResult;
}

zephcc_result_e dlnaStop(zephcc_service_t*) {
  note("dlna_stop");
  std::function<void()> onStop;
  {
    std::lock_guard lock(state().mutex);
    onStop = state().onRouteStop;
  }
  if (onStop) onStop();
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e dlnaRestart(zephcc_service_t*, const zephcc_dlna_service_config_t*) {
  note("dlna_restart");
  std::lock_guard lock(state().mutex);
  return state().routeStartResult;
}

zephcc_result_e dlnaStartSession(zephcc_service_t*, const char* session) {
  note("dlna_start_session");
  std::lock_guard lock(state().mutex);
  state().startedSessions.push_back(session);
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e dlnaFeedback(zephcc_service_t*, const zephcc_dlna_player_feedback_t*) {
  note("dlna_feedback");
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e dlnaCloseSession(zephcc_service_t*, const char* session) {
  note("dlna_close");
  std::lock_guard lock(state().mutex);
  state().closedSessions.push_back(session);
  return state().closeResult;
}

zephcc_result_e dlnaPolicyDisconnect(zephcc_service_t*, const zephcc_dlna_policy_disconnect_t*) {
  note("dlna_policy_disconnect");
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e airPlayCapabilities(zephcc_service_t*, zephcc_ios_airplay_platform_capabilities_t* capabilities) {
  std::lock_guard lock(state().mutex);
  capabilities->features[0] = state().supportFlag;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e airPlayStart(zephcc_service_t*, const zephcc_ios_airplay_service_config_t*) {
  note("airplay_start");
  std::lock_guard lock(state().mutex);
  return state().routeStartResult;
}

zephcc_result_e airPlayStop(zephcc_service_t*) {
  note("airplay_stop");
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e airPlayRestart(zephcc_service_t*, const zephcc_ios_airplay_service_config_t*) {
  note("airplay_restart");
  std::lock_guard lock(state().mutex);
  return state().routeStartResult;
}

zephcc_result_e airPlayDisconnectPeer(zephcc_service_t*, const char* peer) {
  note("airplay_disconnect");
  std::lock_guard lock(state().mutex);
  state().closedSessions.push_back(peer);
  return state().closeResult;
}

zephcc_result_e airPlayDecoderUnavailable(zephcc_service_t*, const char*) {
  note("airplay_decoder_unavailable");
  return ZEPHCC_RESULT_OK;
}

}  // namespace fake_castlane
