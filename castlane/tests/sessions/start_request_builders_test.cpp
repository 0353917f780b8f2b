// The start request builders, field by field: where each value comes from, the size gates of the
// later option fields, the port clamp, the session id choice and the SRP user.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/start_request_builders.h"

namespace {

using zephcc::core::BuildAndroidAdbRequest;
using zephcc::core::BuildAndroidWiredRequest;
using zephcc::core::BuildIosWiredRequest;
using zephcc::core::BuildWirelessSendRequest;
using zephcc::core::RequestCallbackTarget;
using zephcc::core::SessionIdentity;

// A full options record whose every text names its own field, so a wrong source shows.
struct Options {
  zephcc_session_start_options_t o{};
  Options() {
    o.size = sizeof(o);
    o.adb_serial = "serial";
    o.adb_tool_path = "/usr/bin/adb";
    o.adb_resource_path = "res.zip";
    o.adb_work_dir = "/tmp/work";
    o.adb_archive_password = "archive-secret";
    o.adb_instance_tag = "12345678";
    o.adb_extra_texts[0] = "extra0";
    o.adb_extra_texts[1] = "extra1";
    static const char* const identity[8] = {"name", "remark", "ip", "ip2",
                                            "ver",  "code",   "uid", "token"};
    for (int i = 0; i < 8; ++i) o.identity_texts[i] = identity[i];
    o.client_platform = 3;
    o.start_time = 1700000000;
    o.device_display_name = "display";
    o.device_guid = "guid";
    o.adb_value = 77;
    o.adb_video_param_a = 30;
    o.adb_video_param_b = 31;
    o.adb_video_param_c = 32;
    o.adb_video_param_d = 33;
    o.adb_video_param_e = 34;
    for (uint32_t i = 0; i < 8; ++i) o.media_quality[i] = 10 + i;
    static const char* const wired[8] = {"w0", "w1", "w2", "w3", "4", "w5", "w6", "w7"};
    for (int i = 0; i < 8; ++i) o.wired_texts_a[i] = wired[i];
    static const char* const aoa[6] = {"maker", "model", "desc", "1.0", "https://app", "sn"};
    for (int i = 0; i < 6; ++i) o.aoa_identity_texts[i] = aoa[i];
    o.wired_block[0] = 0x18d1;
    o.wired_block[1] = 0x2d00;
    o.wired_flags[0] = 1;
    o.wired_flags[3] = 7;
    o.wired_tail[15] = 9;
    o.wireless_mode = 2;
    o.wireless_port = 7000;
    o.wireless_flag_a = 0;
    o.wireless_flag_b = 1;
    o.wireless_flag_c = 1;
    static const char* const wireless[13] = {"t0", "t1", "t2", "t3", "peer-ip", "peer-ver", "t6",
                                             "t7", "t8", "t9", nullptr, nullptr, nullptr};
    for (int i = 0; i < 13; ++i) o.wireless_texts[i] = wireless[i];
    o.wireless_network_type = 5;
    o.wireless_peer_platform = 4;
    o.wireless_peer_address = "192.168.1.20";
    o.wireless_peer_port = 5000;
    o.wireless_connect_type = 6;
    o.wireless_relay_version = 2;
    o.wireless_cast_screen_code = "my-screen-code";
    o.wireless_peer_cast_screen_code = "peer-screen-code";
    static const char* const ios[5] = {"i0", "i1", "serial-ios", "i3", "i4"};
    for (int i = 0; i < 5; ++i) o.ios_texts[i] = ios[i];
    o.ios_usb_vendor_id = 0x05ac;
    o.ios_usb_product_id = 0x12a8;
    o.ios_video_limit[0] = 1920;
    o.ios_video_limit[1] = 1920;
    o.ios_flag_b = 1;
    o.wireless_flag_e = 1;
    o.wireless_phone_number = "+100";
    o.ios_value_c = 5;
    o.ios_value_d = 6;
  }
  Options& Size(uint32_t size) {
    o.size = size;
    return *this;
  }
};

SessionIdentity Identity(uint32_t route, std::string sessionId = "sid") {
  return SessionIdentity{route, std::move(sessionId), "skey", "dev", "dkey"};
}

std::u16string U16(const char* text) {
  std::u16string out;
  for (const char* p = text; *p != '\0'; ++p) out.push_back(static_cast<char16_t>(*p));
  return out;
}

TEST(AndroidAdbRequest, EveryFieldFromItsSource) {
  Options options;
  const std::vector<uint8_t> launch = {1, 2, 3};
  options.o.adb_has_launch_data = 1;
  options.o.adb_launch_data = launch.data();
  options.o.adb_launch_data_size = launch.size();
  const auto r = BuildAndroidAdbRequest(Identity(1), options.o, RequestCallbackTarget{});
  EXPECT_EQ(r.sessionId, "sid");
  EXPECT_EQ(r.sessionKey, "skey");
  EXPECT_EQ(r.deviceId, "dev");
  EXPECT_EQ(r.deviceKey, "dkey");
  EXPECT_EQ(r.routeKey, "dkey");
  EXPECT_EQ(r.deviceIdentity, "dkey");
  EXPECT_EQ(r.adbSerial, "serial");
  EXPECT_FALSE(r.driverInstalled);
  EXPECT_EQ(r.adbToolPath, "/usr/bin/adb");
  EXPECT_EQ(r.resourcePath, "res.zip");
  EXPECT_EQ(r.workDirectory, "/tmp/work");
  EXPECT_EQ(r.archivePassword, "archive-secret");
  EXPECT_EQ(r.instanceTag, "12345678");
  EXPECT_EQ(r.deviceName, "name");
  EXPECT_EQ(r.deviceRemark, "remark");
  EXPECT_EQ(r.publicIp, "ip");
  EXPECT_EQ(r.publicIpAddress, "ip2");
  EXPECT_EQ(r.programVersion, "ver");
  EXPECT_EQ(r.connectCode, "code");
  EXPECT_EQ(r.clientPlatform, 3u);
  EXPECT_EQ(r.userId, "uid");
  EXPECT_EQ(r.userToken, "token");
  EXPECT_EQ(r.startTime, 1700000000u);
  EXPECT_EQ(r.extraTextA, "extra0");
  EXPECT_EQ(r.extraTextB, "extra1");
  EXPECT_EQ(r.deviceDisplayName, "display");
  EXPECT_EQ(r.deviceGuid, "guid");
  EXPECT_EQ(std::memcmp(r.mediaQuality.data(), options.o.media_quality, 32), 0);
  EXPECT_EQ(r.launchData, launch);
  EXPECT_TRUE(r.hasLaunchData);
  EXPECT_EQ(r.encodeConfig.version, 1u);
  EXPECT_EQ(r.encodeConfig.launchData, r.launchData.data());
  EXPECT_EQ(r.encodeConfig.launchDataSize, 3u);
  EXPECT_EQ(r.encodeConfig.value, 77u);
  EXPECT_EQ(r.encodeConfig.videoParamD, 33u);
  EXPECT_EQ(r.encodeConfig.videoParamE, 34u);
  EXPECT_EQ(r.encodeConfig.videoParamA, 30u);
  EXPECT_EQ(r.encodeConfig.videoParamB, 31u);
  EXPECT_EQ(r.encodeConfig.videoParamC, 32u);
  EXPECT_EQ(r.videoParamB, 31u);
  EXPECT_EQ(r.videoParamC, 32u);
  EXPECT_EQ(r.videoParamD, 33u);
  EXPECT_EQ(r.videoParamE, 34u);
  EXPECT_TRUE(r.connectTimeoutHandler) << "the handler is always set; a null service drops";
}

TEST(AndroidAdbRequest, HelperDefaultsStayWhateverTheOptionsHold) {
  Options options;
  const auto r = BuildAndroidAdbRequest(Identity(1), options.o, RequestCallbackTarget{});
  EXPECT_EQ(r.helperVersion, "2.3.4");
  EXPECT_EQ(r.helperSocketName, "zeph-adbserver");
  EXPECT_EQ(r.helperRemoteDirectory, "/data/local/tmp/");
  EXPECT_EQ(r.helperValueA, 1000);
  EXPECT_EQ(r.helperValueB, 0u);
  EXPECT_EQ(r.helperValueC, 20u);
  EXPECT_EQ(r.helperPackageId.size(), 22u);
  EXPECT_EQ(r.helperServerClass.size(), 23u);
  EXPECT_EQ(r.helperLaunchComponent.size(), 63u);
  EXPECT_EQ(r.helperLaunchComponent.rfind(r.helperPackageId + "/", 0), 0u);
}

TEST(AndroidAdbRequest, LaunchDataRules) {
  const std::vector<uint8_t> launch = {9, 8};
  struct Case {
    const char* name;
    uint8_t has;
    const void* data;
    uint64_t size;
    size_t expected;
  } cases[] = {
      {"flag clear ignores a pointer", 0, launch.data(), 2, 0},
      {"flag set with a null pointer", 1, nullptr, 2, 0},
      {"flag set with length 0", 1, launch.data(), 0, 0},
      {"flag set", 1, launch.data(), 2, 2},
  };
  for (const Case& c : cases) {
    Options options;
    options.o.adb_has_launch_data = c.has;
    options.o.adb_launch_data = c.data;
    options.o.adb_launch_data_size = c.size;
    const auto r = BuildAndroidAdbRequest(Identity(1), options.o, RequestCallbackTarget{});
    EXPECT_EQ(r.launchData.size(), c.expected) << c.name;
    EXPECT_EQ(r.hasLaunchData, c.expected != 0) << c.name;
    EXPECT_EQ(r.encodeConfig.launchData == nullptr, c.expected == 0) << c.name;
  }
}

TEST(AndroidAdbRequest, VideoParamAZeroMeansEightAndDeviceIdentityFallsBack) {
  Options options;
  options.o.adb_video_param_a = 0;
  SessionIdentity identity = Identity(1);
  identity.deviceKey.clear();
  const auto r = BuildAndroidAdbRequest(identity, options.o, RequestCallbackTarget{});
  EXPECT_EQ(r.encodeConfig.videoParamA, 8u);
  EXPECT_EQ(r.deviceIdentity, "dev");
  EXPECT_EQ(r.routeKey, "");
}

TEST(AndroidAdbRequest, CopyPointsAtItsOwnLaunchData) {
  Options options;
  const std::vector<uint8_t> launch = {1, 2, 3, 4};
  options.o.adb_has_launch_data = 1;
  options.o.adb_launch_data = launch.data();
  options.o.adb_launch_data_size = launch.size();
  auto original = BuildAndroidAdbRequest(Identity(1), options.o, RequestCallbackTarget{});
  const auto copy = original;
  EXPECT_EQ(copy.encodeConfig.launchData, copy.launchData.data());
  EXPECT_NE(copy.encodeConfig.launchData, original.launchData.data());
  auto assigned = BuildAndroidAdbRequest(Identity(1), Options().o, RequestCallbackTarget{});
  assigned = original;
  EXPECT_EQ(assigned.encodeConfig.launchData, assigned.launchData.data());
}

TEST(AndroidWiredRequest, EveryFieldFromItsSource) {
  Options options;
  const auto r = BuildAndroidWiredRequest(Identity(2), options.o);
  EXPECT_EQ(r.sessionId, "sid");
  EXPECT_EQ(r.sessionKey, "skey");
  EXPECT_EQ(r.deviceId, "dev");
  EXPECT_EQ(r.deviceKey, "dkey");
  EXPECT_EQ(r.usbTexts, (std::array<std::string, 4>{"w0", "w1", "w2", "w3"}));
  EXPECT_EQ(r.deviceDisplayName, "display");
  EXPECT_EQ(r.deviceGuid, "guid");
  EXPECT_EQ(r.connectCode, "code");
  EXPECT_EQ(r.deviceName, "name");
  EXPECT_EQ(r.programVersion, "ver");
  EXPECT_EQ(r.clientPlatform, 3u);
  EXPECT_EQ(std::memcmp(r.mediaQuality.data(), options.o.media_quality, 32), 0);
  EXPECT_EQ(std::memcmp(r.wiredBlock.data(), options.o.wired_block, 32), 0);
  EXPECT_EQ(r.usbPortText, "4");
  EXPECT_EQ(r.usbTextE, "w5");
  EXPECT_EQ(r.usbTextF, "w6");
  EXPECT_EQ(r.usbTextG, "w7");
  EXPECT_EQ(r.wiredFlags, (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(r.wiredTail[15], 9);
  EXPECT_EQ(r.accessoryIdentity,
            (std::array<std::string, 6>{"maker", "model", "desc", "1.0", "https://app", "sn"}));
}

TEST(IosWiredRequest, EveryFieldAndTheLateValuesGate) {
  Options options;
  auto r = BuildIosWiredRequest(Identity(3), options.o);
  EXPECT_EQ(r.sessionIdentity, "skey");
  EXPECT_EQ(r.deviceId, "dev");
  EXPECT_EQ(r.deviceKey, "dkey");
  EXPECT_EQ(r.texts, (std::array<std::string, 5>{"i0", "i1", "serial-ios", "i3", "i4"}));
  EXPECT_EQ(r.usbVendorId, 0x05acu);
  EXPECT_EQ(r.usbProductId, 0x12a8u);
  EXPECT_EQ(r.videoLimitA, 1920u);
  EXPECT_EQ(r.videoLimitB, 1920u);
  EXPECT_FALSE(r.flagA);
  EXPECT_TRUE(r.flagB);
  EXPECT_EQ(r.valueC, 5u);
  EXPECT_EQ(r.valueD, 6u);
  for (uint32_t size : {650u, 680u, 687u}) {
    r = BuildIosWiredRequest(Identity(3), Options().Size(size).o);
    EXPECT_EQ(r.valueC, 0u) << size;
    EXPECT_EQ(r.valueD, 0u) << size;
  }
  SessionIdentity no_key = Identity(3);
  no_key.sessionKey.clear();
  EXPECT_EQ(BuildIosWiredRequest(no_key, options.o).sessionIdentity, "dev");
}

TEST(WirelessRequest, SessionIdChoice) {
  struct Case {
    const char* name;
    std::string sessionId, guid, deviceKey, sessionKey, expected;
  } cases[] = {
      {"own id kept", "own", "g", "k", "s", "own"},
      {"device guid", "", "g", "k", "s", "g"},
      {"device key", "", "", "k", "s", "k"},
      {"session key", "", "", "", "s", "s"},
      {"all empty", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    Options options;
    options.o.device_guid = c.guid.c_str();
    SessionIdentity identity{5, c.sessionId, c.sessionKey, "dev", c.deviceKey};
    const auto r = BuildWirelessSendRequest(identity, options.o, RequestCallbackTarget{});
    EXPECT_EQ(identity.sessionId, c.expected) << c.name << ": written back";
    EXPECT_EQ(r.route.sessionId, c.expected) << c.name;
    EXPECT_EQ(r.server.sessionId, c.expected) << c.name;
    EXPECT_EQ(r.server.clientConfig.session, c.expected) << c.name;
    EXPECT_EQ(r.dial.sessionId, c.expected) << c.name;
    EXPECT_EQ(r.dial.clientConfig.session, c.expected) << c.name;
  }
}

TEST(WirelessRequest, ConnectionModeOwnLinkAndNetworkTypeRules) {
  struct Case {
    uint32_t route, mode, networkType;
    int connectionMode, relayRequest;
    bool ownLink;
    int serverNetworkType;
    const char16_t* host;
  } cases[] = {
      {5, 2, 5, 2, 0, true, 5, u"192.168.1.20"},
      {5, 3, 5, 2, 0, false, 5, u"127.0.0.1"},
      {5, 0, 0, 0, 0, false, 0, u"127.0.0.1"},
      {5, 1, 0, 1, 1, false, 0, u"127.0.0.1"},
      {6, 2, 0, 0, 0, false, 1, u"127.0.0.1"},
      {6, 0, 0, 0, 0, false, 1, u"127.0.0.1"},
      {6, 0, 3, 0, 0, false, 3, u"127.0.0.1"},
      {6, 1, 0, 1, 1, false, 0, u"127.0.0.1"},
  };
  for (const Case& c : cases) {
    Options options;
    options.o.wireless_mode = c.mode;
    options.o.wireless_network_type = c.networkType;
    SessionIdentity identity = Identity(c.route);
    const auto r = BuildWirelessSendRequest(identity, options.o, RequestCallbackTarget{});
    const std::string name = "route " + std::to_string(c.route) + " mode " +
                             std::to_string(c.mode) + " type " + std::to_string(c.networkType);
    EXPECT_EQ(r.route.routeType, static_cast<int>(c.route)) << name;
    EXPECT_EQ(r.route.connectionMode, c.connectionMode) << name;
    EXPECT_EQ(r.server.relayRequest, c.relayRequest) << name;
    EXPECT_EQ(r.dial.ownLink, c.ownLink) << name;
    EXPECT_EQ(r.dial.clientConfig.isDirectConnect, c.ownLink) << name;
    EXPECT_EQ(r.dial.clientConfig.secondName, std::u16string(c.host)) << name;
    EXPECT_EQ(r.dial.clientConfig.number16, c.ownLink ? 5000 : 8050) << name;
    EXPECT_EQ(r.server.clientConfig.networkConnectionType, c.serverNetworkType) << name;
    EXPECT_EQ(r.server.networkType, c.serverNetworkType) << name;
    EXPECT_EQ(r.dial.clientConfig.networkConnectionType, static_cast<int>(c.networkType)) << name;
    EXPECT_EQ(r.dial.networkType, c.networkType) << name;
    EXPECT_EQ(static_cast<bool>(r.server.authCallback), c.route == 6) << name;
    EXPECT_EQ(static_cast<bool>(r.server.trustCallback), c.route == 6) << name;
  }
}

TEST(WirelessRequest, PortClamp) {
  for (const auto& [given, expected] : std::vector<std::pair<uint32_t, uint16_t>>{
           {0, 0}, {8080, 8080}, {65535, 65535}, {65536, 0}, {70000, 0}}) {
    Options options;
    options.o.wireless_port = given;
    options.o.wireless_peer_port = given;
    SessionIdentity identity = Identity(5);
    const auto r = BuildWirelessSendRequest(identity, options.o, RequestCallbackTarget{});
    EXPECT_EQ(r.server.listenPort, expected) << given;
    EXPECT_EQ(r.dial.peerPort, expected) << given;
    EXPECT_EQ(r.dial.clientConfig.number16, expected) << given << " (own link)";
  }
}

TEST(WirelessRequest, ServerAndDialFieldsFromTheirSources) {
  Options options;
  SessionIdentity identity = Identity(5);
  const auto r = BuildWirelessSendRequest(identity, options.o, RequestCallbackTarget{});
  const auto& s = r.server;
  EXPECT_EQ(s.deviceDisplayName, "display");
  EXPECT_EQ(s.deviceGuid, "guid");
  EXPECT_FALSE(s.flagA);
  EXPECT_FALSE(s.flagBCleared);
  EXPECT_TRUE(s.clientConfig.flagA);
  EXPECT_EQ(s.peerSessionId, "sid");
  EXPECT_EQ(s.peerText0, "t0");
  EXPECT_EQ(s.connectCode, "code");
  EXPECT_EQ(s.peerCastScreenCode, "t1");
  EXPECT_EQ(s.peerText2, "t2");
  EXPECT_EQ(s.userToken, "token");
  EXPECT_EQ(s.userId, "uid");
  EXPECT_EQ(s.peerText3, "t3");
  EXPECT_EQ(s.peerPublicIp, "peer-ip");
  EXPECT_EQ(s.programVersion, "ver");
  EXPECT_EQ(s.peerVersion, "peer-ver");
  EXPECT_EQ(s.peerTexts6To9, (std::array<std::string, 4>{"t6", "t7", "t8", "t9"}));
  EXPECT_EQ(s.valueB, 2);
  EXPECT_EQ(s.peerPlatform, 4);
  EXPECT_TRUE(s.flagC);

  const auto& d = r.dial;
  EXPECT_EQ(d.sessionKey, "skey");
  EXPECT_EQ(d.deviceName, "name");
  EXPECT_EQ(d.deviceRemark, "remark");
  EXPECT_EQ(d.publicIp, "ip");
  EXPECT_EQ(d.publicIpAddress, "ip2");
  EXPECT_EQ(d.programVersion, "ver");
  EXPECT_EQ(d.connectCode, "code");
  EXPECT_EQ(d.castScreenCode, "my-screen-code");
  EXPECT_EQ(d.clientPlatform, 3u);
  EXPECT_EQ(d.deviceKey, "dkey");
  EXPECT_EQ(d.session, "sid");
  EXPECT_EQ(d.deviceId, "dev");
  EXPECT_EQ(d.peerVersion, "peer-ver");
  EXPECT_EQ(d.peerPublicIp, "peer-ip");
  EXPECT_EQ(d.peerText6, "t6");
  EXPECT_EQ(d.peerCastScreenCode, "peer-screen-code");
  EXPECT_EQ(d.peerAddress, "192.168.1.20");
  EXPECT_EQ(d.connectType, 6u);
  EXPECT_EQ(d.peerPlatform, 4u);
  EXPECT_EQ(d.relayVersion, 2u);
  EXPECT_EQ(d.userId, "uid");
  EXPECT_EQ(d.userToken, "token");
  EXPECT_EQ(d.valueA, 0u);
  EXPECT_EQ(d.time, 1700000000u);
  EXPECT_EQ(d.valueB, 14u);
  EXPECT_EQ(d.relayPathPort, 8061);
  EXPECT_EQ(d.text31, "");
  EXPECT_FALSE(d.flagEClear);
  EXPECT_TRUE(d.flagESet);
  EXPECT_TRUE(d.authCallback);
  EXPECT_EQ(d.valueC, 8);

  const auto& c = d.clientConfig;
  EXPECT_EQ(c.deviceName, U16("name"));
  EXPECT_EQ(c.sessionType, 16) << "peer platform 4";
  const std::array<std::string, 12> texts = {"sid", "dkey", "code", "",   "ver",  "peer-ver",
                                             "remark", "ip", "ip2", "uid", "+100", "peer-screen-code"};
  const std::array<std::string, 12> named = {
      c.session, c.connectCode, c.localConnectCode, c.text3,   c.appVersion,  c.text5,
      c.remark,  c.publicIp,    c.publicIpAddress,  c.userId,  c.phoneNumber, c.castScreenCode};
  EXPECT_EQ(named, texts);
  EXPECT_EQ(c.clientPlatform, 3);
  EXPECT_FALSE(c.flagA);
  EXPECT_FALSE(c.flagB) << "wireless_flag_b was set";
}

TEST(WirelessRequest, ShortRecordsUseTheirOlderFields) {
  // 544 bytes: no cast screen codes, no flag e, no phone number; nor the peer's address, port,
  // connect type and relay version, which lie past the end of such a record.
  Options options;
  options.Size(544);
  SessionIdentity identity = Identity(5);
  const auto r = BuildWirelessSendRequest(identity, options.o, RequestCallbackTarget{});
  EXPECT_EQ(r.dial.castScreenCode, "code");
  EXPECT_EQ(r.dial.peerCastScreenCode, "t1");
  EXPECT_TRUE(r.dial.flagEClear);
  EXPECT_FALSE(r.dial.flagESet);
  EXPECT_EQ(r.dial.clientConfig.phoneNumber, "");
  EXPECT_EQ(r.dial.clientConfig.castScreenCode, "t1");
  EXPECT_EQ(r.dial.peerAddress, "");
  EXPECT_EQ(r.dial.peerPort, 0);
  EXPECT_EQ(r.dial.connectType, 0u);

  options.o.wireless_texts[1] = nullptr;
  identity = Identity(5);
  const auto fallback = BuildWirelessSendRequest(identity, options.o, RequestCallbackTarget{});
  EXPECT_EQ(fallback.dial.peerCastScreenCode, "dkey");
  EXPECT_EQ(fallback.server.peerCastScreenCode, "dkey");

  struct Gate {
    uint32_t size;
    bool castScreenCode, peerCastScreenCode, flagE, phone;
  } gates[] = {{583, false, false, false, false}, {584, true, false, false, false},
               {592, true, true, false, false},   {664, true, true, true, false},
               {672, true, true, true, true}};
  for (const Gate& g : gates) {
    Options sized;
    sized.Size(g.size);
    identity = Identity(5);
    const auto d = BuildWirelessSendRequest(identity, sized.o, RequestCallbackTarget{}).dial;
    EXPECT_EQ(d.castScreenCode == "my-screen-code", g.castScreenCode) << g.size;
    EXPECT_EQ(d.peerCastScreenCode == "peer-screen-code", g.peerCastScreenCode) << g.size;
    EXPECT_EQ(d.flagESet, g.flagE) << g.size;
    EXPECT_EQ(d.clientConfig.phoneNumber == "+100", g.phone) << g.size;
  }
}

TEST(WirelessRequest, FallbacksOfPeerVersionAddressAndPlatform) {
  Options options;
  options.o.wireless_texts[4] = "";
  options.o.wireless_texts[5] = nullptr;
  options.o.wireless_peer_platform = 0;
  SessionIdentity identity = Identity(5);
  const auto r = BuildWirelessSendRequest(identity, options.o, RequestCallbackTarget{});
  EXPECT_EQ(r.dial.peerVersion, "ver");
  EXPECT_EQ(r.dial.peerPublicIp, "ip");
  EXPECT_EQ(r.dial.peerPlatform, 3u) << "0 means this computer's own platform";
  EXPECT_EQ(r.dial.clientConfig.sessionType, 1);
}

TEST(WirelessRequest, DialSessionTypeTable) {
  const int expected[] = {2, 1, 1, 1, 16, 2, 1, 1, 4, 2, 2};
  for (uint32_t p = 0; p < std::size(expected); ++p) {
    EXPECT_EQ(zephcc::core::DialSessionTypeForPlatform(p), expected[p]) << p;
  }
  EXPECT_EQ(zephcc::core::DialSessionTypeForPlatform(0xffffffffu), 2);
}

TEST(WirelessRequest, SrpUserOnlyWhenNameSaltAndVerifierDecode) {
  struct Case {
    const char* name;
    const char* user;
    const char* salt;
    const char* verifier;
    bool built;
  } cases[] = {
      {"all three", "alice", "AQID", "BAUGBw==", true},
      {"verifier missing", "alice", "AQID", "", false},
      {"name missing", nullptr, "AQID", "BAUGBw==", false},
      {"salt is not Base64", "alice", "!!!", "BAUGBw==", false},
  };
  for (const Case& c : cases) {
    Options options;
    options.o.wireless_texts[10] = c.user;
    options.o.wireless_texts[11] = c.salt;
    options.o.wireless_texts[12] = c.verifier;
    SessionIdentity identity = Identity(6);
    const auto r = BuildWirelessSendRequest(identity, options.o, RequestCallbackTarget{});
    EXPECT_EQ(r.server.user.isValid(), c.built) << c.name;
    EXPECT_EQ(r.server.peerUser.isValid(), c.built) << c.name;
    if (!c.built) continue;
    EXPECT_EQ(r.server.user.name, U16("alice"));
    EXPECT_EQ(r.server.user.group, "4096");
    EXPECT_EQ(r.server.user.salt, (base::ByteArray{1, 2, 3}));
    EXPECT_EQ(r.server.user.verifier, (base::ByteArray{4, 5, 6, 7}));
    EXPECT_EQ(r.server.peerUser.verifier, r.server.user.verifier);
  }
}

}  // namespace
