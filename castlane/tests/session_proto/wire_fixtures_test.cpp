#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "message_catalogue.h"
#include "wire_bytes.h"

namespace session_proto_test {
namespace {

// One message and the exact bytes it writes. Checked both ways: the filled message writes the
// bytes, and the bytes (and any other form a peer may send) read back as that message.
struct WireFixture {
  std::string what;
  std::string hex;
  std::vector<std::string> otherForms;  // inputs that read as the same message
  std::function<std::string()> written;
  // Parses `wire`, checks the fields, and gives what the parsed message writes.
  std::function<std::string(const std::string& wire)> reread;
};

template <typename T>
WireFixture Fixture(std::string what, std::string hex, std::function<void(T&)> fill,
                    std::function<void(const T&)> check, std::vector<std::string> otherForms = {}) {
  WireFixture fixture{std::move(what), std::move(hex), std::move(otherForms), {}, {}};
  fixture.written = [fill] {
    T message;
    fill(message);
    return message.SerializeAsString();
  };
  fixture.reread = [check](const std::string& wire) {
    T message;
    EXPECT_TRUE(message.ParseFromString(wire));
    check(message);
    return message.SerializeAsString();
  };
  return fixture;
}

std::string Counting(int first, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += static_cast<char>(first + i);
  return bytes;
}

constexpr char kMinusOne[] = "ff ff ff ff ff ff ff ff ff 01";  // any negative int32 takes ten
constexpr char kProbe[] = "09:05:03:007";
constexpr char kProbeHex[] = "30 39 3a 30 35 3a 30 33 3a 30 30 37";

std::vector<WireFixture> Fixtures() {
  using namespace proto;
  namespace in = proto::internal;
  return {
      // Key exchange.
      Fixture<ClientHello>(
          "empty ClientHello writes nothing and reads as SRP", "", [](ClientHello&) {},
          [](const ClientHello& m) {
            EXPECT_EQ(m.encryption(), 0u);
            EXPECT_EQ(m.identify(), IDENTIFY_SRP);
          }),
      Fixture<ClientHello>(
          "ClientHello with a public key",
          "08 01 10 01 1a 20 " + Hex(Counting(0, 32)) + " 22 0c " + Hex(Counting(0xa0, 12)),
          [](ClientHello& m) {
            m.set_encryption(1);
            m.set_identify(IDENTIFY_ANONYMOUS);
            m.set_public_key(Counting(0, 32));
            m.set_iv(Counting(0xa0, 12));
          },
          [](const ClientHello& m) {
            EXPECT_EQ(m.identify(), IDENTIFY_ANONYMOUS);
            EXPECT_EQ(m.public_key(), Counting(0, 32));
            EXPECT_EQ(m.iv(), Counting(0xa0, 12));
          }),
      Fixture<ServerHello>(
          "ServerHello", "08 02 12 01 07",
          [](ServerHello& m) {
            m.set_encryption(ENCRYPTION_AES256_GCM);
            m.set_iv("\x07");
          },
          [](const ServerHello& m) { EXPECT_EQ(m.encryption(), ENCRYPTION_AES256_GCM); }),
      Fixture<SrpServerKeyExchange>(
          "SrpServerKeyExchange keeps its five byte fields apart",
          "0a 01 01 12 01 02 1a 01 03 22 01 04 2a 01 05",
          [](SrpServerKeyExchange& m) {
            m.set_prime("\x01");
            m.set_generator("\x02");
            m.set_salt("\x03");
            m.set_public_b("\x04");
            m.set_iv("\x05");
          },
          [](const SrpServerKeyExchange& m) {
            EXPECT_EQ(m.salt(), "\x03");
            EXPECT_EQ(m.public_b(), "\x04");
          }),
      Fixture<SrpClientKeyExchange>(
          "SrpClientKeyExchange", "0a 01 01 12 01 02",
          [](SrpClientKeyExchange& m) {
            m.set_public_a("\x01");
            m.set_iv("\x02");
          },
          [](const SrpClientKeyExchange& m) { EXPECT_EQ(m.iv(), "\x02"); }),
      Fixture<SessionChallenge>(
          "SessionChallenge with a present but zero version", "0a 00",
          [](SessionChallenge& m) { m.mutable_version(); },
          [](const SessionChallenge& m) { EXPECT_TRUE(m.has_version()); }),
      Fixture<SessionChallenge>(
          "SessionChallenge without a version reads version 0.0.0", "", [](SessionChallenge&) {},
          [](const SessionChallenge& m) {
            EXPECT_FALSE(m.has_version());
            EXPECT_EQ(m.version().major() + m.version().minor() + m.version().patch(), 0u);
          }),
      Fixture<SessionChallenge>(
          "SessionChallenge with version 2.5.2 and all five session types",
          "0a 06 08 02 10 05 18 02 10 1f 18 08",
          [](SessionChallenge& m) {
            m.mutable_version()->set_major(2);
            m.mutable_version()->set_minor(5);
            m.mutable_version()->set_patch(2);
            m.set_session_types(SESSION_TYPE_ALL);
            m.set_cpu_cores(8);
          },
          [](const SessionChallenge& m) { EXPECT_EQ(m.version().minor(), 5u); }),
      Fixture<SessionResponse>(
          "SessionResponse", "0a 00 10 10 18 04",
          [](SessionResponse& m) {
            m.mutable_version();
            m.set_session_type(SESSION_TYPE_IOS_WIRELESS_CASTSCREEN);
            m.set_cpu_cores(4);
          },
          [](const SessionResponse& m) { EXPECT_EQ(m.session_type(), 16u); }),
      Fixture<ClientRequest>(
          "negative ClientRequest session type takes eleven bytes", std::string("08 ") + kMinusOne,
          [](ClientRequest& m) { m.set_session_type(static_cast<SessionType>(-1)); },
          [](const ClientRequest& m) { EXPECT_EQ(m.session_type(), -1); }),
      Fixture<ClientRequest>(
          "ClientRequest carries its SessionResponse as field 3", "08 02 1a 02 10 02",
          [](ClientRequest& m) {
            m.set_session_type(SESSION_TYPE_ANDROID_WIRELESS_CASTSCREEN);
            m.mutable_session_response()->set_session_type(2);
          },
          [](const ClientRequest& m) { EXPECT_EQ(m.session_response().session_type(), 2u); }),
      Fixture<ServerRequest>(
          "ServerRequest result is unsigned and the challenge is field 3",
          "08 ff ff ff ff 0f 1a 02 18 01",
          [](ServerRequest& m) {
            m.set_result(4294967295u);
            m.mutable_session_challenge()->set_cpu_cores(1);
          },
          [](const ServerRequest& m) { EXPECT_EQ(m.result(), 4294967295u); }),

      // Router administration.
      Fixture<User>(
          "User with entry id -1 and every field", std::string("08 ") + kMinusOne +
                                                       " 12 01 61 1a 04 34 30 39 36 22 01 ff"
                                                       " 2a 01 fe 30 1f 38 01",
          [](User& m) {
            m.set_entry_id(-1);
            m.set_name("a");
            m.set_group("4096");
            m.set_salt("\xff");
            m.set_verifier("\xfe");
            m.set_sessions(31);
            m.set_flags(1);
          },
          [](const User& m) { EXPECT_EQ(m.entry_id(), -1); }),
      Fixture<HostSessionData>(
          "HostSessionData packed, also read from single elements",
          "0a 10 01 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00",
          [](HostSessionData& m) {
            m.add_value(1);
            m.add_value(2);
          },
          [](const HostSessionData& m) {
            ASSERT_EQ(m.value_size(), 2);
            EXPECT_EQ(m.value(0), 1u);
            EXPECT_EQ(m.value(1), 2u);
          },
          {"09 01 00 00 00 00 00 00 00 09 02 00 00 00 00 00 00 00"}),
      Fixture<HostSessionData>(
          "empty HostSessionData writes nothing", "", [](HostSessionData&) {},
          [](const HostSessionData& m) { EXPECT_EQ(m.value_size(), 0); }),
      Fixture<RouterToAdmin>(
          "RouterToAdmin with an empty user result", "22 00",
          [](RouterToAdmin& m) { m.mutable_user_result(); },
          [](const RouterToAdmin& m) {
            EXPECT_TRUE(m.has_user_result());
            EXPECT_FALSE(m.has_session_list());
          }),
      Fixture<Session>(
          "Session numbers, fixed value and version",
          "08 80 80 80 80 80 80 80 80 80 01 10 03 21 02 00 00 00 00 00 00 00 32 02 08 02",
          [](Session& m) {
            m.set_session_id(uint64_t{1} << 63);
            m.set_type(3);
            m.set_fixed_value(2);
            m.mutable_version()->set_major(2);
          },
          [](const Session& m) { EXPECT_EQ(m.session_id(), uint64_t{1} << 63); }),
      Fixture<SessionList>(
          "SessionList keeps its sessions in order", "12 02 08 01 12 02 08 02 12 02 08 03",
          [](SessionList& m) {
            for (uint64_t id : {1, 2, 3}) m.add_session()->set_session_id(id);
          },
          [](const SessionList& m) {
            ASSERT_EQ(m.session_size(), 3);
            EXPECT_EQ(m.session(2).session_id(), 3u);
          }),
      Fixture<AdminToRouter>(
          "AdminToRouter members", "0a 02 08 01 12 02 10 02 1a 02 08 03 22 02 08 01",
          [](AdminToRouter& m) {
            m.mutable_session_list_request()->set_value(1);
            m.mutable_session_request()->set_session_id(2);
            m.mutable_user_list_request()->set_value(3);
            m.mutable_user_request()->set_type(USER_REQUEST_ADD);
          },
          [](const AdminToRouter& m) { EXPECT_EQ(m.user_list_request().value(), 3u); }),

      // Media packets and their formats.
      Fixture<VideoPacket>(
          "VideoPacket with a present but empty format", "12 00",
          [](VideoPacket& m) { m.mutable_format(); },
          [](const VideoPacket& m) { EXPECT_TRUE(m.has_format()); }),
      Fixture<VideoPacket>(
          "VideoPacket fields", "08 08 12 02 28 01 1a 02 08 07 22 01 00",
          [](VideoPacket& m) {
            m.set_encoding(VIDEO_ENCODING_H264);
            m.mutable_format()->set_layer(1);
            m.add_rects()->set_x(7);
            m.set_data(std::string(1, '\0'));
          },
          [](const VideoPacket& m) { EXPECT_EQ(m.rects(0).x(), 7); }),
      Fixture<VideoPacketFormat>(
          "VideoPacketFormat field numbers",
          "0a 02 08 05 1a 02 08 01 20 01 28 02 30 03 3a 02 08 01 40 8e 02 4a 02 10 04",
          [](VideoPacketFormat& m) {
            m.mutable_video_rect()->set_x(5);
            m.mutable_screen_size()->set_width(1);
            m.set_param4(1);
            m.set_layer(2);
            m.set_track(3);
            m.mutable_video_margin()->set_left(1);
            m.set_orientation(270);
            m.mutable_ios_video_zoom_screen_size()->set_height(4);
          },
          [](const VideoPacketFormat& m) { EXPECT_EQ(m.orientation(), 270u); }),
      Fixture<Rect>(
          "Rect is signed", std::string("08 ") + kMinusOne + " 10 02 18 03 20 04",
          [](Rect& m) {
            m.set_x(-1);
            m.set_y(2);
            m.set_width(3);
            m.set_height(4);
          },
          [](const Rect& m) { EXPECT_EQ(m.x(), -1); }),
      Fixture<Margin>(
          "Margin sides in order", "08 01 10 02 18 03 20 04",
          [](Margin& m) {
            m.set_left(1);
            m.set_top(2);
            m.set_right(3);
            m.set_bottom(4);
          },
          [](const Margin& m) { EXPECT_EQ(m.bottom(), 4); }),
      Fixture<AudioPacket>(
          "AudioPacket with one empty data element", "12 00",
          [](AudioPacket& m) { m.add_data(); },
          [](const AudioPacket& m) {
            ASSERT_EQ(m.data_size(), 1);
            EXPECT_TRUE(m.data(0).empty());
          }),
      Fixture<AudioPacket>(
          "AudioPacket fields", "08 01 12 01 ab 18 02 20 80 f7 02 28 02 30 02 3a 02 10 02",
          [](AudioPacket& m) {
            m.set_timestamp(1);
            m.add_data("\xab");
            m.set_encoding(AUDIO_ENCODING_RAW);
            m.set_sampling_rate(AudioPacket::SAMPLING_RATE_48000);
            m.set_bytes_per_sample(AudioPacket::BYTES_PER_SAMPLE_2);
            m.set_channels(AudioPacket::CHANNELS_STEREO);
            m.mutable_other_info()->set_type(AudioOtherInfo::MICROPHONE_AUDIO);
          },
          [](const AudioPacket& m) {
            EXPECT_EQ(m.sampling_rate(), AudioPacket::SAMPLING_RATE_48000);
          }),
      Fixture<VideoEncodeConifg>(
          "VideoEncodeConifg for quality level 2 and frame-rate level 2",
          "08 08 10 1e 18 3c 38 01 40 02 48 03",
          [](VideoEncodeConifg& m) {
            m.set_encoding(VIDEO_ENCODING_H264);
            m.set_image_quality_id(30);
            m.set_fps(60);
            m.set_bitrate_value(1);
            m.set_fps_value(2);
            m.set_image_quality_value(3);
          },
          [](const VideoEncodeConifg& m) { EXPECT_EQ(m.fps(), 60u); }),
      Fixture<DesktopConfig>(
          "DesktopConfig skips 3 and 5", std::string("08 01 10 ") + kMinusOne +
                                             " 20 04 30 06 38 07 40 01",
          [](DesktopConfig& m) {
            m.set_param1(1);
            m.set_param2(-1);
            m.set_param4(4);
            m.set_param6(6);
            m.set_param7(7);
            m.set_param8(true);
          },
          [](const DesktopConfig& m) { EXPECT_EQ(m.param2(), -1); }),

      // Envelopes: every member under its own number.
      Fixture<HostToClient>(
          "HostToClient carrying only the delay probe", std::string("2a 0e 0a 0c ") + kProbeHex,
          [](HostToClient& m) { m.mutable_test_delay_new()->set_time(kProbe); },
          [](const HostToClient& m) {
            EXPECT_EQ(m.test_delay_new().time(), kProbe);
            EXPECT_FALSE(m.has_test_delay());
          }),
      Fixture<ClientToHost>(
          "ClientToHost carrying only the probe's echo", std::string("32 0e 0a 0c ") + kProbeHex,
          [](ClientToHost& m) { m.mutable_test_delay_new()->set_time(kProbe); },
          [](const ClientToHost& m) { EXPECT_EQ(m.test_delay_new().time(), kProbe); }),
      Fixture<HostToClient>(
          "HostToClient member numbers",
          "0a 03 0a 01 61 12 03 0a 01 62 1a 02 08 03 22 02 18 04 2a 03 0a 01 63 32 02 08 08"
          " 3a 02 08 05",
          [](HostToClient& m) {
            m.mutable_test_delay()->set_time("a");
            m.mutable_other_command()->set_command_json("b");
            m.mutable_preferred_size()->set_param1(3);
            m.mutable_video_encode_config()->set_fps(4);
            m.mutable_test_delay_new()->set_time("c");
            m.mutable_video_packet()->set_encoding(VIDEO_ENCODING_H264);
            m.mutable_audio_packet()->set_timestamp(5);
          },
          [](const HostToClient& m) { EXPECT_EQ(m.test_delay_new().time(), "c"); }),
      Fixture<ClientToHost>(
          "ClientToHost member numbers",
          "0a 02 08 08 12 02 08 05 1a 02 08 40 22 03 0a 01 61 2a 03 0a 01 62 32 03 0a 01 63"
          " 3a 02 18 04",
          [](ClientToHost& m) {
            m.mutable_video_packet()->set_encoding(VIDEO_ENCODING_H264);
            m.mutable_audio_packet()->set_timestamp(5);
            m.mutable_cursor_shape()->set_flags(CursorShape::RESET_CACHE);
            m.mutable_test_delay()->set_time("a");
            m.mutable_other_command()->set_command_json("b");
            m.mutable_test_delay_new()->set_time("c");
            m.mutable_video_encode_config()->set_fps(4);
          },
          [](const ClientToHost& m) { EXPECT_EQ(m.other_command().command_json(), "b"); }),
      Fixture<AndroidWiredHostToClient>(
          "AndroidWiredHostToClient member numbers", "0a 00 12 00 1a 03 0a 01 62",
          [](AndroidWiredHostToClient& m) {
            m.mutable_video_packet();
            m.mutable_audio_packet();
            m.mutable_other_command()->set_command_json("b");
          },
          [](const AndroidWiredHostToClient& m) { EXPECT_TRUE(m.has_audio_packet()); }),
      Fixture<AndroidWiredClientToHost>(
          "AndroidWiredClientToHost member numbers", "0a 03 0a 01 62 12 02 18 04",
          [](AndroidWiredClientToHost& m) {
            m.mutable_other_command()->set_command_json("b");
            m.mutable_video_encode_config()->set_fps(4);
          },
          [](const AndroidWiredClientToHost& m) { EXPECT_TRUE(m.has_video_encode_config()); }),

      // Screens, input and system description.
      Fixture<Screen>(
          "Screen param1 is 64-bit", "08 80 80 80 80 10 18 01 20 02",
          [](Screen& m) {
            m.set_param1(int64_t{4294967296});
            m.set_param3(1);
            m.set_param4(2);
          },
          [](const Screen& m) { EXPECT_EQ(m.param1(), int64_t{4294967296}); }),
      Fixture<ScreenList>(
          "ScreenList screens in order and its two numbers", "0a 02 08 01 0a 02 08 02 10 03 18 04",
          [](ScreenList& m) {
            m.add_screens()->set_param1(1);
            m.add_screens()->set_param1(2);
            m.set_param2(3);
            m.set_param3(4);
          },
          [](const ScreenList& m) { EXPECT_EQ(m.screens(1).param1(), 2); }),
      Fixture<PreferredSize>(
          "PreferredSize numbers", "08 01 10 02 18 03 20 04 28 05",
          [](PreferredSize& m) {
            m.set_param1(1);
            m.set_param2(2);
            m.set_param3(3);
            m.set_param4(4);
            m.set_param5(5);
          },
          [](const PreferredSize& m) { EXPECT_EQ(m.param5(), 5); }),
      Fixture<PowerControl>(
          "PowerControl reboot", "08 02",
          [](PowerControl& m) { m.set_action(PowerControl::ACTION_REBOOT); },
          [](const PowerControl& m) { EXPECT_EQ(m.action(), PowerControl::ACTION_REBOOT); }),
      Fixture<MouseEvent>(
          "MouseEvent with left button, relative position and a negative x",
          "08 81 01 10 fd ff ff ff ff ff ff ff ff 01",
          [](MouseEvent& m) {
            m.set_mask(MouseEvent::LEFT_BUTTON | MouseEvent::RELATIVE_POS);
            m.set_x(-3);
          },
          [](const MouseEvent& m) { EXPECT_EQ(m.x(), -3); }),
      Fixture<KeyEvent>(
          "KeyEvent numbers", "08 ff ff ff ff 0f 10 04",
          [](KeyEvent& m) {
            m.set_param1(4294967295u);
            m.set_param2(KeyEvent::PRESSED);
          },
          [](const KeyEvent& m) { EXPECT_EQ(m.param1(), 4294967295u); }),
      Fixture<CursorShape>(
          "CursorShape flags are unsigned", "08 ff ff ff ff 0f 10 02 18 03 20 04 28 05 32 01 ff",
          [](CursorShape& m) {
            m.set_flags(4294967295u);
            m.set_param2(2);
            m.set_param3(3);
            m.set_param4(4);
            m.set_param5(5);
            m.set_data("\xff");
          },
          [](const CursorShape& m) { EXPECT_EQ(m.flags(), 4294967295u); }),
      Fixture<CamreaConfigRequest>(
          "CamreaConfigRequest numbers", "08 01 10 02",
          [](CamreaConfigRequest& m) {
            m.set_param1(1);
            m.set_param2(2);
          },
          [](const CamreaConfigRequest& m) { EXPECT_EQ(m.param2(), 2u); }),
      Fixture<DesktopConfigRequest>(
          "DesktopConfigRequest numbers and names in order", "10 02 18 03 22 01 61 22 01 62",
          [](DesktopConfigRequest& m) {
            m.set_param2(2);
            m.set_param3(3);
            m.add_display_name("a");
            m.add_display_name("b");
          },
          [](const DesktopConfigRequest& m) { EXPECT_EQ(m.display_name(1), "b"); }),
      Fixture<SystemInfo>(
          "SystemInfo members",
          "0a 00 12 00 1a 00 22 00 2a 02 18 01 32 00 3a 00 42 00 4a 00",
          [](SystemInfo& m) {
            m.mutable_computer();
            m.mutable_operating_system();
            m.mutable_motherboard();
            m.mutable_bios();
            m.mutable_processor()->set_packages(1);
            m.mutable_memory();
            m.mutable_logical_drives();
            m.mutable_printers();
            m.mutable_network_adapters();
          },
          [](const SystemInfo& m) { EXPECT_EQ(m.processor().packages(), 1u); }),
      Fixture<system_info::Computer>(
          "Computer uptime is unsigned 64-bit", "20 80 80 80 80 80 80 80 80 80 01",
          [](system_info::Computer& m) { m.set_uptime(uint64_t{1} << 63); },
          [](const system_info::Computer& m) { EXPECT_EQ(m.uptime(), uint64_t{1} << 63); }),
      Fixture<system_info::Processor>(
          "Processor counts", "18 01 20 02 28 03",
          [](system_info::Processor& m) {
            m.set_packages(1);
            m.set_cores(2);
            m.set_threads(3);
          },
          [](const system_info::Processor& m) { EXPECT_EQ(m.threads(), 3u); }),
      Fixture<system_info::Memory>(
          "Memory modules in order with their numbers", "0a 04 08 01 20 04 0a 02 40 08",
          [](system_info::Memory& m) {
            auto* first = m.add_module();
            first->set_flag_1(true);
            first->set_value_4(4);
            m.add_module()->set_value_8(8);
          },
          [](const system_info::Memory& m) { EXPECT_EQ(m.module(1).value_8(), 8u); }),
      Fixture<system_info::LogicalDrives>(
          "LogicalDrives numbers", "0a 04 18 03 20 04",
          [](system_info::LogicalDrives& m) {
            auto* drive = m.add_drive();
            drive->set_value_3(3);
            drive->set_value_4(4);
          },
          [](const system_info::LogicalDrives& m) { EXPECT_EQ(m.drive(0).value_4(), 4u); }),
      Fixture<system_info::Printers>(
          "Printers flags and number", "0a 06 10 01 18 01 30 06",
          [](system_info::Printers& m) {
            auto* printer = m.add_printer();
            printer->set_flag_2(true);
            printer->set_flag_3(true);
            printer->set_value_6(6);
          },
          [](const system_info::Printers& m) { EXPECT_EQ(m.printer(0).value_6(), 6u); }),
      Fixture<system_info::NetworkAdapters>(
          "NetworkAdapters lists keep their own order",
          "0a 1a 20 04 30 01 3a 01 61 3a 01 62 42 03 0a 01 63 42 03 12 01 64 4a 01 65 52 01 66",
          [](system_info::NetworkAdapters& m) {
            auto* adapter = m.add_adapter();
            adapter->set_value_4(4);
            adapter->set_flag_6(true);
            adapter->add_gateway("a");
            adapter->add_gateway("b");
            adapter->add_address()->set_ip("c");
            adapter->add_address()->set_mask("d");
            adapter->add_dns("e");
            adapter->add_dhcp("f");
          },
          [](const system_info::NetworkAdapters& m) {
            EXPECT_EQ(m.adapter(0).gateway(1), "b");
            EXPECT_EQ(m.adapter(0).address(1).mask(), "d");
          }),

      // Internal messages.
      Fixture<in::RequestEvent>(
          "RequestEvent", std::string("08 ") + kMinusOne + " 12 02 7b 7d",
          [](in::RequestEvent& m) {
            m.set_session_type(-1);
            m.set_request_info("{}");
          },
          [](const in::RequestEvent& m) { EXPECT_EQ(m.session_type(), -1); }),
      Fixture<in::RequestResult>(
          "RequestResult with the lite edition's file-transfer limit", "08 17 12 02 7b 7d",
          [](in::RequestResult& m) {
            m.set_result(in::RequestResult::LITE_FILE_TRANSLFE_LIMIT);
            m.set_json_data("{}");
          },
          [](const in::RequestResult& m) { EXPECT_EQ(m.result(), 23); }),
      Fixture<in::Credentials>(
          "Credentials value always takes eight bytes", "09 01 00 00 00 00 00 00 00",
          [](in::Credentials& m) { m.set_value(1); },
          [](const in::Credentials& m) { EXPECT_EQ(m.value(), 1u); }),
      Fixture<in::CredentialsRequest>(
          "CredentialsRequest", "08 02",
          [](in::CredentialsRequest& m) { m.set_type(in::CredentialsRequest::NEW_PASSWORD); },
          [](const in::CredentialsRequest& m) { EXPECT_EQ(m.type(), 2); }),
      Fixture<in::ConnectEvent>(
          "ConnectEvent", "08 01", [](in::ConnectEvent& m) { m.set_value(1); },
          [](const in::ConnectEvent& m) { EXPECT_EQ(m.value(), 1u); }),
      Fixture<in::DisconnectEvent>(
          "DisconnectEvent", "08 01", [](in::DisconnectEvent& m) { m.set_value(1); },
          [](const in::DisconnectEvent& m) { EXPECT_EQ(m.value(), 1u); }),
      Fixture<in::KillSession>(
          "KillSession", "08 01", [](in::KillSession& m) { m.set_value(1); },
          [](const in::KillSession& m) { EXPECT_EQ(m.value(), 1u); }),
      Fixture<in::RouterState>(
          "RouterState number and state", "10 02 18 04",
          [](in::RouterState& m) {
            m.set_value(2);
            m.set_state(in::RouterState::FAILED);
          },
          [](const in::RouterState& m) { EXPECT_EQ(m.state(), in::RouterState::FAILED); }),
      Fixture<in::InitRelayServer>(
          "InitRelayServer", "08 01", [](in::InitRelayServer& m) { m.set_value(1); },
          [](const in::InitRelayServer& m) { EXPECT_EQ(m.value(), 1u); }),
      Fixture<in::AuthenticatorState>(
          "AuthenticatorState", "08 03",
          [](in::AuthenticatorState& m) { m.set_state(in::AuthenticatorState::SUCCESS); },
          [](const in::AuthenticatorState& m) { EXPECT_EQ(m.state(), 3); }),
      Fixture<in::CommonCommands>(
          "CommonCommands command type is unsigned", "08 ff ff ff ff 0f",
          [](in::CommonCommands& m) { m.set_command_type(4294967295u); },
          [](const in::CommonCommands& m) { EXPECT_EQ(m.command_type(), 4294967295u); }),
      Fixture<in::NextCameraCapture>(
          "NextCameraCapture id is unsigned", "08 ff ff ff ff 0f",
          [](in::NextCameraCapture& m) { m.set_capture_id(4294967295u); },
          [](const in::NextCameraCapture& m) { EXPECT_EQ(m.capture_id(), 4294967295u); }),
      Fixture<in::CameraFrame>(
          "CameraFrame numbers are plain signed varints, not zigzag",
          std::string("08 ") + kMinusOne + " 10 02 18 03",
          [](in::CameraFrame& m) {
            m.set_param1(-1);
            m.set_param2(2);
            m.set_param3(3);
          },
          [](const in::CameraFrame& m) { EXPECT_EQ(m.param1(), -1); }),
      Fixture<in::MqttMessage>(
          "MqttMessage with only an error text carries field 4 alone", "22 01 65",
          [](in::MqttMessage& m) { m.set_errormsg("e"); },
          [](const in::MqttMessage& m) { EXPECT_EQ(m.errormsg(), "e"); }),
      Fixture<in::MqttMessage>(
          "MqttMessage type and error number", std::string("08 05 18 ") + kMinusOne,
          [](in::MqttMessage& m) {
            m.set_type(in::MqttMessage::UpdateDev);
            m.set_errorcode(-1);
          },
          [](const in::MqttMessage& m) { EXPECT_EQ(m.errorcode(), -1); }),
  };
}

TEST(WireFixtures, EachMessageWritesItsBytesAndReadsThemBack) {
  for (const WireFixture& fixture : Fixtures()) {
    SCOPED_TRACE(fixture.what);
    const std::string expected = Hex(Bytes(fixture.hex));
    EXPECT_EQ(Hex(fixture.written()), expected);
    EXPECT_EQ(Hex(fixture.reread(Bytes(fixture.hex))), expected);
    for (const std::string& other : fixture.otherForms) {
      EXPECT_EQ(Hex(fixture.reread(Bytes(other))), expected) << "from " << other;
    }
  }
}

}  // namespace
}  // namespace session_proto_test
