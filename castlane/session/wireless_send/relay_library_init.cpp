#include "session/wireless_send/relay_library_init.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace zephcc::session::wireless_send {
namespace {

int32_t RelayClientNotBuilt(const char*) { return 0; }

struct RelayLibraryInitState {
  std::mutex mutex;
  bool initialized = false;
  bool debug = false;
  std::string appName;
  std::string logDir;
  int32_t protocolVersion = 0;
  RelayLibInitFunction libInit = &RelayClientNotBuilt;
};

RelayLibraryInitState& State() {
  static RelayLibraryInitState* state = new RelayLibraryInitState();  // lives until process exit
  return *state;
}

void AppendJsonString(std::string& out, const std::string& text) {
  out.push_back('"');
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof(escaped), "\\u%04x", byte);
          out += escaped;
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

std::string InitJson(bool debug, const std::string& app_name, const std::string& log_dir) {
  std::string json = "{\"isdebug\":";
  json += debug ? "true" : "false";
  json += ",\"appName\":";
  AppendJsonString(json, app_name);
  json += ",\"log_dir\":";
  AppendJsonString(json, log_dir);
  json += "}";
  return json;
}

}  // namespace

zephcc_result_e InitializeRelayLibrary(const zephcc_relay_library_config_t& config,
                                       int32_t* protocol_version) {
  if (protocol_version == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  *protocol_version = 0;
  const bool debug = config.debug != 0;
  const std::string app_name = config.app_name != nullptr ? config.app_name : "";
  const std::string log_dir = config.log_dir != nullptr ? config.log_dir : "";

  RelayLibraryInitState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.initialized) {
    if (state.debug != debug || state.appName != app_name || state.logDir != log_dir) {
      return ZEPHCC_RESULT_ALREADY_EXISTS;
    }
    *protocol_version = state.protocolVersion;
    return ZEPHCC_RESULT_OK;
  }
  const std::string json = InitJson(debug, app_name, log_dir);
  const int32_t result = state.libInit(json.c_str());
  if (result < 1) return ZEPHCC_RESULT_INTERNAL_ERROR;
  state.initialized = true;
  state.debug = debug;
  state.appName = app_name;
  state.logDir = log_dir;
  state.protocolVersion = result;
  *protocol_version = result;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e EnsureRelayLibraryInitialized(int32_t* protocol_version) {
  if (protocol_version == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  *protocol_version = 0;
  RelayLibraryInitState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.initialized) {
    if (state.protocolVersion < 1) return ZEPHCC_RESULT_INTERNAL_ERROR;
    *protocol_version = state.protocolVersion;
    return ZEPHCC_RESULT_OK;
  }
  const int32_t result = state.libInit("{\"isdebug\":false,\"appName\":\"CastlaneSDK\",\"log_dir\":\"\"}");
  if (result < 1) return ZEPHCC_RESULT_INTERNAL_ERROR;
  state.initialized = true;
  state.debug = false;
  state.appName = "CastlaneSDK";
  state.logDir.clear();
  state.protocolVersion = result;
  *protocol_version = result;
  return ZEPHCC_RESULT_OK;
}

RelayLibInitFunction SetRelayLibInitFunction(RelayLibInitFunction function) {
  RelayLibraryInitState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  const RelayLibInitFunction previous = state.libInit;
  state.libInit = function != nullptr ? function : &RelayClientNotBuilt;
  return previous;
}

void ResetRelayLibraryForTesting() {
  RelayLibraryInitState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.initialized = false;
  state.debug = false;
  state.appName.clear();
  state.logDir.clear();
  state.protocolVersion = 0;
}

}  // namespace zephcc::session::wireless_send
