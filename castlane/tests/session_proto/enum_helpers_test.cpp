#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <set>
#include <stdexcept>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "message_catalogue.h"

namespace session_proto_test {
namespace {

// The three helpers every enum of the schemas has, reduced to plain ints.
struct EnumHelpers {
  const char* name;
  std::vector<std::pair<int, std::string>> values;  // every named value
  bool (*isValid)(int);
  std::string (*nameOf)(int);
  bool (*parse)(const std::string& text, int& value);  // `value` seeds the output
};

#define ENUM_HELPERS(ns, type, ...)                                                            \
  EnumHelpers {                                                                                \
    #type, __VA_ARGS__, &ns::type##_IsValid, [](int v) { return ns::type##_Name(v); },       \
        [](const std::string& text, int& value) {                                              \
          auto parsed = static_cast<ns::type>(value);                                          \
          const bool ok = ns::type##_Parse(text, &parsed);                                     \
          value = parsed;                                                                      \
          return ok;                                                                           \
        }                                                                                      \
  }

const std::vector<EnumHelpers>& AllEnums() {
  static const std::vector<EnumHelpers> enums = {
      ENUM_HELPERS(proto, SessionType,
                   {{0, "SESSION_TYPE_UNKNOWN"},
                    {1, "SESSION_TYPE_PC_NETWORK_CASTSCREEN"},
                    {2, "SESSION_TYPE_ANDROID_WIRELESS_CASTSCREEN"},
                    {4, "SESSION_TYPE_ANDROID_TV"},
                    {8, "SESSION_TYPE_ANDROID_ADB"},
                    {16, "SESSION_TYPE_IOS_WIRELESS_CASTSCREEN"},
                    {31, "SESSION_TYPE_ALL"}}),
      ENUM_HELPERS(proto, Screen_Flag,
                   {{0, "NOT_VIRTUAL_SCREEN"}, {1, "VIRTUAL_DRIVE_SCREEN"}, {2, "VIRTUAL_SCREEN"}}),
      ENUM_HELPERS(proto, PowerControl_Action,
                   {{0, "ACTION_UNKNOWN"},
                    {1, "ACTION_SHUTDOWN"},
                    {2, "ACTION_REBOOT"},
                    {3, "ACTION_LOGOFF"},
                    {4, "ACTION_LOCK"},
                    {5, "ACTION_MUTE"},
                    {6, "ACTION_VIEW"},
                    {7, "ACTION_CMD"},
                    {8, "ACTION_APP_UPDATE"}}),
      ENUM_HELPERS(proto, KeyEvent_Flags,
                   {{0, "UNKNOWN"}, {1, "CAPSLOCK"}, {2, "NUMLOCK"}, {4, "PRESSED"}}),
      ENUM_HELPERS(proto, MouseEvent_ButtonMask,
                   {{0, "EMPTY"},
                    {1, "LEFT_BUTTON"},
                    {2, "MIDDLE_BUTTON"},
                    {4, "RIGHT_BUTTON"},
                    {8, "WHEEL_UP"},
                    {16, "WHEEL_DOWN"},
                    {32, "FORWARD_BUTTON"},
                    {64, "BACK_BUTTON"},
                    {128, "RELATIVE_POS"}}),
      ENUM_HELPERS(proto, CursorShape_Flags, {{0, "UNKNOWN"}, {64, "RESET_CACHE"}, {128, "CACHE"}}),
      ENUM_HELPERS(proto, VideoEncoding,
                   {{0, "VIDEO_ENCODING_UNKNOWN"},
                    {1, "VIDEO_ENCODING_DEFAULT"},
                    {2, "VIDEO_ENCODING_VP8"},
                    {4, "VIDEO_ENCODING_VP9"},
                    {8, "VIDEO_ENCODING_H264"}}),
      ENUM_HELPERS(proto, AudioEncoding,
                   {{0, "AUDIO_ENCODING_UNKNOWN"},
                    {1, "AUDIO_ENCODING_DEFAULT"},
                    {2, "AUDIO_ENCODING_RAW"},
                    {3, "AUDIO_ENCODING_OPUS"}}),
      ENUM_HELPERS(proto, DesktopFlags,
                   {{0, "NO_FLAGS"},
                    {1, "ENABLE_CURSOR_SHAPE"},
                    {2, "ENABLE_CLIPBOARD"},
                    {4, "DISABLE_DESKTOP_EFFECTS"},
                    {8, "DISABLE_DESKTOP_WALLPAPER"},
                    {16, "DISABLE_FONT_SMOOTHING"},
                    {32, "BLOCK_REMOTE_INPUT"},
                    {64, "LOCK_AT_DISCONNECT"},
                    {128, "VIEW_MODEL"}}),
      ENUM_HELPERS(proto, AudioOtherInfo_Type,
                   {{0, "INVALID_AUDIO"}, {1, "SYSTEM_AUDIO"}, {2, "MICROPHONE_AUDIO"}}),
      ENUM_HELPERS(proto, AudioPacket_SamplingRate,
                   {{0, "SAMPLING_RATE_INVALID"},
                    {7350, "SAMPLING_RATE_7350"},
                    {8000, "SAMPLING_RATE_8000"},
                    {11025, "SAMPLING_RATE_11025"},
                    {12000, "SAMPLING_RATE_12000"},
                    {16000, "SAMPLING_RATE_16000"},
                    {22050, "SAMPLING_RATE_22050"},
                    {24000, "SAMPLING_RATE_24000"},
                    {32000, "SAMPLING_RATE_32000"},
                    {44100, "SAMPLING_RATE_44100"},
                    {48000, "SAMPLING_RATE_48000"},
                    {64000, "SAMPLING_RATE_64000"},
                    {88200, "SAMPLING_RATE_88200"},
                    {96000, "SAMPLING_RATE_96000"},
                    {192000, "SAMPLING_RATE_192000"}}),
      ENUM_HELPERS(proto, AudioPacket_BytesPerSample,
                   {{0, "BYTES_PER_SAMPLE_INVALID"}, {2, "BYTES_PER_SAMPLE_2"}}),
      ENUM_HELPERS(proto, AudioPacket_Channels,
                   {{0, "CHANNELS_INVALID"},
                    {1, "CHANNELS_MONO"},
                    {2, "CHANNELS_STEREO"},
                    {3, "CHANNELS_SURROUND"},
                    {4, "CHANNELS_4_0"},
                    {5, "CHANNELS_4_1"},
                    {6, "CHANNELS_5_1"},
                    {7, "CHANNELS_6_1"},
                    {8, "CHANNELS_7_1"}}),
      ENUM_HELPERS(proto, OtherCommand_MsgType,
                   {{0, "UNKNOWN"}, {1, "Msg_Fps"}, {2, "Msg_Quality"}, {3, "TEST_DELAY"}}),
      ENUM_HELPERS(proto::internal, CredentialsRequest_Type,
                   {{0, "UNKNOWN_TYPE"}, {1, "REFRESH"}, {2, "NEW_PASSWORD"}}),
      ENUM_HELPERS(proto::internal, RequestResult_Result,
                   {{0, "UNKNOWN"},
                    {1, "CONSENT"},
                    {2, "REFUSE"},
                    {3, "OVERSTEPCONNCT"},
                    {4, "APP_VER_DIFFERENCE"},
                    {5, "VERIFY_CODE_ERROR"},
                    {6, "FILE_COPY_OFF"},
                    {7, "FILE_TRANSLFE_OFF"},
                    {8, "DEVICE_VERIFY"},
                    {9, "NOT_INPUT_VERIFY_CODE"},
                    {10, "WAIT_DEVICE_AGREE"},
                    {11, "WAIT_AGREE_TIMEOUT"},
                    {12, "VERIFY_ERROR_LILIT"},
                    {13, "DEVICE_NONSUPPORT"},
                    {14, "LOCK_LIMIT_CONNECT"},
                    {15, "LIMIT_QUICK_CONNECT"},
                    {16, "QUICK_DEVICE_OFFLINE"},
                    {17, "CMD_OVERSTEPCONNCT"},
                    {18, "CMD_CONNECTION_NOT_GUI"},
                    {19, "LIMIT_DEVICE_LIST_REMOTE"},
                    {20, "LOCK_LIMIT_DEVICE_LIST_REMOTE"},
                    {21, "BLACK_LIST_LIMIT"},
                    {22, "WHITE_LIST_LIMIT"},
                    // The file-transfer limit of the lite edition: peers send it, so it is a
                    // verdict like the others.
                    {23, "LITE_FILE_TRANSLFE_LIMIT"}}),
      ENUM_HELPERS(proto::internal, RouterState_State,
                   {{0, "UNKNOWN"},
                    {1, "DISABLED"},
                    {2, "CONNECTING"},
                    {3, "CONNECTED"},
                    {4, "FAILED"}}),
      ENUM_HELPERS(proto::internal, AuthenticatorState_State,
                   {{0, "STOPPED"}, {1, "PENDING"}, {2, "FAILED"}, {3, "SUCCESS"}}),
      ENUM_HELPERS(proto::internal, MqttMessage_Type,
                   {{0, "Connecting"},
                    {1, "ReConnecting"},
                    {2, "Connected"},
                    {3, "DisConnected"},
                    {4, "ConnectError"},
                    {5, "UpdateDev"},
                    {6, "Other"}}),
      ENUM_HELPERS(proto, SessionRequestType,
                   {{0, "SESSION_REQUEST_UNKNOWN"}, {1, "SESSION_REQUEST_DISCONNECT"}}),
      ENUM_HELPERS(proto, UserRequestType,
                   {{0, "USER_REQUEST_UNKNOWN"},
                    {1, "USER_REQUEST_ADD"},
                    {2, "USER_REQUEST_MODIFY"},
                    {3, "USER_REQUEST_DELETE"}}),
      ENUM_HELPERS(proto, SessionResult_ErrorCode,
                   {{0, "SUCCESS"},
                    {1, "INVALID_REQUEST"},
                    {2, "INTERNAL_ERROR"},
                    {3, "INVALID_SESSION_ID"}}),
      ENUM_HELPERS(proto, SessionList_ErrorCode, {{0, "SUCCESS"}, {1, "UNKNOWN_ERROR"}}),
      ENUM_HELPERS(proto, UserList_ErrorCode, {{0, "SUCCESS"}, {1, "UNKNOWN_ERROR"}}),
      ENUM_HELPERS(proto, UserResult_ErrorCode,
                   {{0, "SUCCESS"},
                    {1, "INTERNAL_ERROR"},
                    {2, "INVALID_DATA"},
                    {3, "ALREADY_EXISTS"}}),
      ENUM_HELPERS(proto, Identify, {{0, "IDENTIFY_SRP"}, {1, "IDENTIFY_ANONYMOUS"}}),
      ENUM_HELPERS(proto, Encryption,
                   {{0, "ENCRYPTION_UNKNOWN"},
                    {1, "ENCRYPTION_CHACHA20_POLY1305"},
                    {2, "ENCRYPTION_AES256_GCM"}}),
  };
  return enums;
}

const EnumHelpers& Find(std::string_view name) {
  for (const EnumHelpers& e : AllEnums()) {
    if (e.name == name) return e;
  }
  throw std::out_of_range(std::string(name));
}

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(EnumHelpers, NamedValuesAreValidAndRoundTripThroughTheirNames) {
  for (const EnumHelpers& e : AllEnums()) {
    for (const auto& [value, name] : e.values) {
      SCOPED_TRACE(std::string(e.name) + " " + name);
      EXPECT_TRUE(e.isValid(value));
      EXPECT_EQ(e.nameOf(value), name);
      int parsed = -12345;
      EXPECT_TRUE(e.parse(name, parsed));
      EXPECT_EQ(parsed, value);
    }
  }
}

// Around every named value, at the ends of int, and at -1: whatever has no name is invalid and
// names nothing, though the message fields still carry it (see the open-enum rules).
TEST(EnumHelpers, UnnamedValuesAreInvalidAndHaveAnEmptyName) {
  for (const EnumHelpers& e : AllEnums()) {
    std::set<int> named;
    for (const auto& entry : e.values) named.insert(entry.first);
    std::set<int> probes = {INT_MIN, -1, INT_MAX};
    for (int v : named) {
      for (int near : {v - 1, v + 1}) probes.insert(near);
    }
    for (int v : probes) {
      if (named.count(v)) continue;
      SCOPED_TRACE(std::string(e.name) + " " + std::to_string(v));
      EXPECT_FALSE(e.isValid(v));
      EXPECT_EQ(e.nameOf(v), "");
    }
  }
}

// Parsing is exact: case, underscores and the empty text all fail and leave the output alone.
TEST(EnumHelpers, ParseRefusesAnythingButTheExactNameAndLeavesTheOutput) {
  for (const EnumHelpers& e : AllEnums()) {
    const std::string& name = e.values.back().second;
    for (const std::string& text : {Lowered(name), std::string(), name + " ", " " + name}) {
      SCOPED_TRACE(std::string(e.name) + " '" + text + "'");
      int value = 77;
      EXPECT_FALSE(e.parse(text, value));
      EXPECT_EQ(value, 77);
    }
  }
  int value = 5;
  EXPECT_FALSE(Find("MqttMessage_Type").parse("Disconnected", value));
  EXPECT_EQ(value, 5);
}

}  // namespace
}  // namespace session_proto_test
