#include "core/start_request_builders.h"

#include <algorithm>
#include <cstring>

#include "base/base64_codec.h"
#include "base/utf_string_conversions.h"
#include "core/authentication_provider.h"
#include "core/session_event_forwarders.h"
#include "core/start_options_reader.h"
#include "core/wireless_receive_glue.h"

namespace zephcc::core {
namespace {

namespace adb = session::android_adb;
namespace wired = session::android_wired;
namespace wireless = session::wireless_send;

// Texts of identity_texts, by item.
enum IdentityText : std::size_t {
  kDeviceName = 0,
  kDeviceRemark = 1,
  kPublicIp = 2,
  kPublicIpAddress = 3,
  kProgramVersion = 4,
  kConnectCode = 5,
  kUserId = 6,
  kUserToken = 7,
};

// Texts of wireless_texts, by item.
enum WirelessText : std::size_t {
  kPeerCastScreenCodeOld = 1,
  kPeerPublicIp = 4,
  kPeerVersion = 5,
  kSrpUserName = 10,
  kSrpSalt = 11,
  kSrpVerifier = 12,
};

// Connection modes of wireless_mode and of the request.
constexpr std::uint32_t kModeRelayRequest = 1;
constexpr std::uint32_t kModeOwnLink = 2;
constexpr std::uint32_t kModePeerAddress = 3;

// The size gates of the wireless options that came after the first record layout.
constexpr std::uint32_t kSizeWithCastScreenCode = 584;
constexpr std::uint32_t kSizeWithPeerCastScreenCode = 592;
constexpr std::uint32_t kSizeWithFlagE = 664;
constexpr std::uint32_t kSizeWithPhoneNumber = 672;
constexpr std::uint32_t kSizeWithIosValues = 688;

constexpr std::uint32_t kDefaultVideoParamA = 8;
constexpr std::uint32_t kEncodeConfigVersion = 1;
constexpr char kSrpGroup[] = "4096";
constexpr char16_t kLoopbackHost[] = u"127.0.0.1";

std::string FirstNonEmpty(std::initializer_list<const std::string*> texts) {
  for (const std::string* text : texts) {
    if (!text->empty()) return *text;
  }
  return {};
}

template <std::size_t N, typename Source>
std::array<std::uint8_t, N> BytesOf(const Source& source) {
  static_assert(sizeof(Source) == N);
  std::array<std::uint8_t, N> bytes{};
  std::memcpy(bytes.data(), &source, N);
  return bytes;
}

// Ports of 65536 and above are taken as 0.
std::uint16_t ClampPort(std::uint32_t port) {
  return port < 65536 ? static_cast<std::uint16_t>(port) : std::uint16_t{0};
}

base::ByteArray DecodeBase64(const std::string& text) {
  return base::fromStdString(base::Base64::Base64DecodeRaw(text.data(), text.data() + text.size()));
}

// The SRP user of the peer authentication; empty unless name, salt and verifier are all given
// and decode to some bytes (decoding ends quietly at the first byte outside Base64).
base::User MakeSrpUser(const StartOptionsReader& in, const zephcc_session_start_options_t& o) {
  const std::string name = in.Text(o.wireless_texts[kSrpUserName]);
  const std::string salt = in.Text(o.wireless_texts[kSrpSalt]);
  const std::string verifier = in.Text(o.wireless_texts[kSrpVerifier]);
  if (name.empty() || salt.empty() || verifier.empty()) return {};
  base::User user;
  user.name = base::utf16FromUtf8(name);
  user.group = kSrpGroup;
  user.salt = DecodeBase64(salt);
  user.verifier = DecodeBase64(verifier);
  return user.isValid() ? user : base::User{};
}

}  // namespace

std::int32_t DialSessionTypeForPlatform(std::uint32_t platform) {
  static constexpr std::int32_t kSessionTypes[] = {1, 1, 1, 16, 2, 1, 1, 4};
  if (platform >= 1 && platform <= std::size(kSessionTypes)) return kSessionTypes[platform - 1];
  return 2;
}

adb::AndroidAdbRouteOrchestrationRequest BuildAndroidAdbRequest(
    const SessionIdentity& identity, const zephcc_session_start_options_t& o,
    const RequestCallbackTarget& target) {
  const StartOptionsReader in(o);
  adb::AndroidAdbRouteOrchestrationRequest request;
  request.sessionId = identity.sessionId;
  request.sessionKey = identity.sessionKey;
  request.deviceId = identity.deviceId;
  request.deviceKey = identity.deviceKey;
  request.routeKey = identity.deviceKey;
  request.deviceIdentity = FirstNonEmpty({&identity.deviceKey, &identity.deviceId});
  request.adbSerial = in.Text(o.adb_serial);
  request.driverInstalled = in.Flag(o.adb_driver_installed);
  request.adbToolPath = in.Text(o.adb_tool_path);
  request.resourcePath = in.Text(o.adb_resource_path);
  request.workDirectory = in.Text(o.adb_work_dir);
  request.archivePassword = in.Text(o.adb_archive_password);
  request.instanceTag = in.Text(o.adb_instance_tag);
  request.deviceName = in.Text(o.identity_texts[kDeviceName]);
  request.deviceRemark = in.Text(o.identity_texts[kDeviceRemark]);
  request.publicIp = in.Text(o.identity_texts[kPublicIp]);
  request.publicIpAddress = in.Text(o.identity_texts[kPublicIpAddress]);
  request.programVersion = in.Text(o.identity_texts[kProgramVersion]);
  request.connectCode = in.Text(o.identity_texts[kConnectCode]);
  request.clientPlatform = in.Value(o.client_platform);
  request.userId = in.Text(o.identity_texts[kUserId]);
  request.userToken = in.Text(o.identity_texts[kUserToken]);
  request.startTime = in.Value(o.start_time);
  request.extraTextA = in.Text(o.adb_extra_texts[0]);
  request.extraTextB = in.Text(o.adb_extra_texts[1]);
  request.deviceDisplayName = in.Text(o.device_display_name);
  request.deviceGuid = in.Text(o.device_guid);
  request.mediaQuality = BytesOf<32>(o.media_quality);

  if (in.Flag(o.adb_has_launch_data) && in.Value(o.adb_launch_data) != nullptr) {
    const auto* data = static_cast<const std::uint8_t*>(o.adb_launch_data);
    request.launchData.assign(data, data + in.Value(o.adb_launch_data_size));
  }
  const std::uint32_t paramA = in.Value(o.adb_video_param_a);
  request.encodeConfig.version = kEncodeConfigVersion;
  request.encodeConfig.value = in.Value(o.adb_value);
  request.encodeConfig.videoParamD = in.Value(o.adb_video_param_d);
  request.encodeConfig.videoParamE = in.Value(o.adb_video_param_e);
  request.encodeConfig.videoParamA = paramA != 0 ? paramA : kDefaultVideoParamA;
  request.encodeConfig.videoParamB = in.Value(o.adb_video_param_b);
  request.encodeConfig.videoParamC = in.Value(o.adb_video_param_c);
  request.PointEncodeConfigAtLaunchData();
  request.videoParamB = in.Value(o.adb_video_param_b);
  request.videoParamC = in.Value(o.adb_video_param_c);
  request.videoParamD = in.Value(o.adb_video_param_d);
  request.videoParamE = in.Value(o.adb_video_param_e);
  request.hasLaunchData = !request.launchData.empty();
  request.connectTimeoutHandler = MakeAndroidAdbConnectTimeoutHandler(target.service, target.handle);
  return request;
}

wired::AndroidWiredStartPreflightRequest BuildAndroidWiredRequest(
    const SessionIdentity& identity, const zephcc_session_start_options_t& o) {
  const StartOptionsReader in(o);
  wired::AndroidWiredStartPreflightRequest request;
  request.sessionId = identity.sessionId;
  request.sessionKey = identity.sessionKey;
  request.deviceId = identity.deviceId;
  request.deviceKey = identity.deviceKey;
  for (std::size_t i = 0; i < request.usbTexts.size(); ++i) {
    request.usbTexts[i] = in.Text(o.wired_texts_a[i]);
  }
  request.deviceDisplayName = in.Text(o.device_display_name);
  request.deviceGuid = in.Text(o.device_guid);
  request.connectCode = in.Text(o.identity_texts[kConnectCode]);
  request.deviceName = in.Text(o.identity_texts[kDeviceName]);
  request.programVersion = in.Text(o.identity_texts[kProgramVersion]);
  request.clientPlatform = in.Value(o.client_platform);
  request.mediaQuality = BytesOf<32>(o.media_quality);
  request.wiredBlock = BytesOf<32>(o.wired_block);
  request.usbPortText = in.Text(o.wired_texts_a[4]);
  request.usbTextE = in.Text(o.wired_texts_a[5]);
  request.usbTextF = in.Text(o.wired_texts_a[6]);
  request.usbTextG = in.Text(o.wired_texts_a[7]);
  for (std::size_t i = 0; i < request.wiredFlags.size(); ++i) {
    request.wiredFlags[i] = in.Flag(o.wired_flags[i]);
  }
  request.wiredTail = BytesOf<16>(o.wired_tail);
  for (std::size_t i = 0; i < request.accessoryIdentity.size(); ++i) {
    request.accessoryIdentity[i] = in.Text(o.aoa_identity_texts[i]);
  }
  return request;
}

zephcastlane::ios_wired::IosWiredPublicStartRequest BuildIosWiredRequest(
    const SessionIdentity& identity, const zephcc_session_start_options_t& o) {
  const StartOptionsReader in(o);
  zephcastlane::ios_wired::IosWiredPublicStartRequest request;
  request.sessionIdentity = FirstNonEmpty({&identity.sessionKey, &identity.deviceId});
  request.deviceId = identity.deviceId;
  request.deviceKey = identity.deviceKey;
  for (std::size_t i = 0; i < request.texts.size(); ++i) request.texts[i] = in.Text(o.ios_texts[i]);
  request.usbVendorId = in.Value(o.ios_usb_vendor_id);
  request.usbProductId = in.Value(o.ios_usb_product_id);
  request.videoLimitA = static_cast<std::uint32_t>(in.Value(o.ios_video_limit[0]));
  request.videoLimitB = static_cast<std::uint32_t>(in.Value(o.ios_video_limit[1]));
  request.flagA = in.Flag(o.ios_flag_a);
  request.flagB = in.Flag(o.ios_flag_b);
  if (in.Size() >= kSizeWithIosValues) {
    request.valueC = o.ios_value_c;
    request.valueD = o.ios_value_d;
  }
  return request;
}

wireless::WirelessSendPublicStartRequest BuildWirelessSendRequest(
    SessionIdentity& identity, const zephcc_session_start_options_t& o,
    const RequestCallbackTarget& target) {
  const StartOptionsReader in(o);
  const std::string guid = in.Text(o.device_guid);
  identity.sessionId =
      FirstNonEmpty({&identity.sessionId, &guid, &identity.deviceKey, &identity.sessionKey});
  const std::string& sessionId = identity.sessionId;

  const std::uint32_t route = identity.routeType;
  const std::uint32_t mode = in.Value(o.wireless_mode);
  const bool ownLink = mode == kModeOwnLink && route == ZEPHCC_ROUTE_WIRELESS_SEND;
  const bool keepNetworkType = mode != kModeRelayRequest && route == ZEPHCC_ROUTE_WIRELESS_RECEIVE;
  const std::uint32_t networkTypeOption = in.Value(o.wireless_network_type);
  const auto serverNetworkType =
      static_cast<std::int32_t>(networkTypeOption == 0 && keepNetworkType ? 1 : networkTypeOption);
  auto text = [&](const char* const& field) { return in.Text(field); };
  const std::string deviceKeyText = identity.deviceKey;

  wireless::WirelessSendPublicStartRequest request;

  wireless::WirelessSendRoutePart& routePart = request.route;
  routePart.routeType = static_cast<std::int32_t>(route);
  if (route == ZEPHCC_ROUTE_WIRELESS_SEND && (mode == kModeOwnLink || mode == kModePeerAddress)) {
    routePart.connectionMode = 2;
  } else {
    routePart.connectionMode = mode == kModeRelayRequest ? 1 : 0;
  }
  routePart.sessionId = sessionId;
  routePart.sessionKey = identity.sessionKey;
  routePart.deviceId = identity.deviceId;
  routePart.deviceKey = identity.deviceKey;
  routePart.routeKey = identity.deviceKey;

  wireless::WirelessSendServerPart& server = request.server;
  server.routeType = static_cast<std::int32_t>(route);
  server.relayRequest = mode == kModeRelayRequest ? 1 : 0;
  server.sessionId = sessionId;
  server.sessionKey = identity.sessionKey;
  server.deviceId = identity.deviceId;
  server.deviceKey = identity.deviceKey;
  server.routeKey = identity.deviceKey;
  server.deviceDisplayName = text(o.device_display_name);
  server.deviceGuid = guid;
  server.listenPort = ClampPort(in.Value(o.wireless_port));
  server.flagA = in.Flag(o.wireless_flag_a);
  server.flagBCleared = !in.Flag(o.wireless_flag_b);
  server.clientConfig.session = sessionId;
  server.clientConfig.networkConnectionType = serverNetworkType;
  server.clientConfig.flagA = true;
  server.user = MakeSrpUser(in, o);
  if (route == ZEPHCC_ROUTE_WIRELESS_RECEIVE) {
    const WirelessReceiveGlueContext glue{target.service,
                                          target.handle,
                                          sessionId,
                                          identity.deviceId,
                                          static_cast<std::int32_t>(in.Value(o.wireless_peer_platform)),
                                          serverNetworkType,
                                          keepNetworkType};
    server.authCallback = MakeWirelessReceiveAuthCallback(glue);
    server.trustCallback = MakeWirelessReceiveTrustCallback(glue);
  }
  const std::string castScreenCodeOld = text(o.wireless_texts[kPeerCastScreenCodeOld]);
  const std::string peerCastScreenCodeOld = FirstNonEmpty({&castScreenCodeOld, &deviceKeyText});
  server.peerSessionId = sessionId;
  server.peerText0 = text(o.wireless_texts[0]);
  server.connectCode = text(o.identity_texts[kConnectCode]);
  server.peerCastScreenCode = peerCastScreenCodeOld;
  server.peerText2 = text(o.wireless_texts[2]);
  server.userToken = text(o.identity_texts[kUserToken]);
  server.userId = text(o.identity_texts[kUserId]);
  server.peerText3 = text(o.wireless_texts[3]);
  server.peerPublicIp = text(o.wireless_texts[kPeerPublicIp]);
  server.programVersion = text(o.identity_texts[kProgramVersion]);
  server.peerVersion = text(o.wireless_texts[kPeerVersion]);
  for (std::size_t i = 0; i < server.peerTexts6To9.size(); ++i) {
    server.peerTexts6To9[i] = text(o.wireless_texts[6 + i]);
  }
  server.networkType = serverNetworkType;
  server.peerPlatform = static_cast<std::int32_t>(in.Value(o.wireless_peer_platform));
  server.flagC = in.Flag(o.wireless_flag_c);
  server.peerUser = server.user;

  wireless::WirelessSendDialPart& dial = request.dial;
  dial.sessionId = sessionId;
  dial.sessionKey = identity.sessionKey;
  dial.deviceName = text(o.identity_texts[kDeviceName]);
  dial.deviceRemark = text(o.identity_texts[kDeviceRemark]);
  dial.publicIp = text(o.identity_texts[kPublicIp]);
  dial.publicIpAddress = text(o.identity_texts[kPublicIpAddress]);
  dial.programVersion = text(o.identity_texts[kProgramVersion]);
  dial.connectCode = text(o.identity_texts[kConnectCode]);
  dial.castScreenCode = in.Size() >= kSizeWithCastScreenCode ? text(o.wireless_cast_screen_code)
                                                             : dial.connectCode;
  dial.clientPlatform = in.Value(o.client_platform);
  dial.deviceKey = identity.deviceKey;
  dial.session = sessionId;
  dial.deviceId = identity.deviceId;
  dial.peerVersion = FirstNonEmpty({&server.peerVersion, &dial.programVersion});
  dial.peerPublicIp = FirstNonEmpty({&server.peerPublicIp, &dial.publicIp});
  dial.peerText6 = text(o.wireless_texts[6]);
  dial.peerCastScreenCode = in.Size() >= kSizeWithPeerCastScreenCode
                                ? text(o.wireless_peer_cast_screen_code)
                                : peerCastScreenCodeOld;
  dial.peerAddress = text(o.wireless_peer_address);
  dial.peerPort = ClampPort(in.Value(o.wireless_peer_port));
  dial.connectType = in.Value(o.wireless_connect_type);
  const std::uint32_t peerPlatform = in.Value(o.wireless_peer_platform);
  dial.peerPlatform = peerPlatform != 0 ? peerPlatform : dial.clientPlatform;
  dial.relayVersion = in.Value(o.wireless_relay_version);
  dial.networkType = networkTypeOption;
  dial.userId = text(o.identity_texts[kUserId]);
  dial.userToken = text(o.identity_texts[kUserToken]);
  dial.time = in.Value(o.start_time);
  dial.flagEClear = in.Size() < kSizeWithFlagE || !in.Flag(o.wireless_flag_e);
  dial.flagESet = !dial.flagEClear;
  dial.authCallback = MakeGlobalAuthProviderCallback(target.service, target.handle,
                                                     ZEPHCC_ROUTE_WIRELESS_SEND, sessionId,
                                                     identity.deviceId, sessionId, 0, 0, false);
  dial.mediaQuality = BytesOf<32>(o.media_quality);
  dial.ownLink = ownLink;

  base::ClientConfig& config = dial.clientConfig;
  config.deviceName = base::utf16FromUtf8(dial.deviceName);
  if (ownLink) {
    config.secondName = base::utf16FromUtf8(dial.peerAddress);
    config.number16 = dial.peerPort;
  } else {
    config.secondName = kLoopbackHost;
  }
  config.sessionType = DialSessionTypeForPlatform(dial.peerPlatform);
  config.session = sessionId;
  config.connectCode = identity.deviceKey;
  config.localConnectCode = dial.connectCode;
  config.appVersion = dial.programVersion;
  config.text5 = dial.peerVersion;
  config.remark = dial.deviceRemark;
  config.publicIp = dial.publicIp;
  config.publicIpAddress = dial.publicIpAddress;
  config.userId = dial.userId;
  config.phoneNumber =
      in.Size() >= kSizeWithPhoneNumber ? text(o.wireless_phone_number) : std::string();
  config.castScreenCode = dial.peerCastScreenCode;
  config.clientPlatform = static_cast<std::int32_t>(dial.clientPlatform);
  config.networkConnectionType = static_cast<std::int32_t>(networkTypeOption);
  config.flagA = false;
  config.flagB = !in.Flag(o.wireless_flag_b);
  config.isDirectConnect = ownLink;
  return request;
}

}  // namespace zephcc::core
