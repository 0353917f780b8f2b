#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "message_catalogue.h"
#include "wire_bytes.h"

namespace session_proto_test {
namespace {

using google::protobuf::MessageLite;

const std::string kInvalidUtf8 = "\xff";

// One text field: the name the runtime checks it under, its number, and how to set it.
struct TextField {
  std::string checkText;
  int number;
  std::function<std::unique_ptr<MessageLite>(const std::string& value)> make;
};

template <typename T, typename Setter>
TextField Text(std::string checkText, int number, Setter set) {
  return {std::move(checkText), number, [set](const std::string& value) {
            auto message = std::make_unique<T>();
            set(*message, value);
            return std::unique_ptr<MessageLite>(std::move(message));
          }};
}

#define TEXT(type, number, field) \
  Text<type>(#field, number, [](type& m, const std::string& v) { m.set_##field(v); })
// A field declared in camel case has lower-case accessors but is checked under its own name.
#define TEXT_CAMEL(type, number, declared, accessor) \
  Text<type>(declared, number, [](type& m, const std::string& v) { m.set_##accessor(v); })
#define TEXT_LIST(type, number, field) \
  Text<type>(#field, number, [](type& m, const std::string& v) { m.add_##field(v); })

// Every text field of every schema. The check text is the message's full name and the field's.
std::vector<TextField> AllTextFields() {
  using namespace proto;
  std::vector<TextField> fields = {
      TEXT(si::Computer, 1, name),
      TEXT(si::Computer, 2, domain),
      TEXT(si::Computer, 3, workgroup),
      TEXT(si::OperatingSystem, 1, name),
      TEXT(si::OperatingSystem, 2, version),
      TEXT(si::OperatingSystem, 3, arch),
      TEXT(si::Motherboard, 1, manufacturer),
      TEXT(si::Motherboard, 2, model),
      TEXT(si::Bios, 1, vendor),
      TEXT(si::Bios, 2, version),
      TEXT(si::Bios, 3, date),
      TEXT(si::Processor, 1, vendor),
      TEXT(si::Processor, 2, model),
      TEXT(si::Memory_Module, 2, location),
      TEXT(si::Memory_Module, 3, manufacturer),
      TEXT(si::Memory_Module, 5, type),
      TEXT(si::Memory_Module, 6, form_factor),
      TEXT(si::Memory_Module, 7, part_number),
      TEXT(si::LogicalDrives_Drive, 1, path),
      TEXT(si::LogicalDrives_Drive, 2, file_system),
      TEXT(si::Printers_Printer, 1, name),
      TEXT(si::Printers_Printer, 4, port),
      TEXT(si::Printers_Printer, 5, driver),
      TEXT(si::Printers_Printer, 7, share_name),
      TEXT(si::NetworkAdapters_Adapter_Address, 1, ip),
      TEXT(si::NetworkAdapters_Adapter_Address, 2, mask),
      TEXT(si::NetworkAdapters_Adapter, 1, adapter_name),
      TEXT(si::NetworkAdapters_Adapter, 2, connection_name),
      TEXT(si::NetworkAdapters_Adapter, 3, iface),
      TEXT(si::NetworkAdapters_Adapter, 5, mac),
      TEXT_LIST(si::NetworkAdapters_Adapter, 7, gateway),
      TEXT_LIST(si::NetworkAdapters_Adapter, 9, dns),
      TEXT_LIST(si::NetworkAdapters_Adapter, 10, dhcp),
      TEXT(Screen, 2, title),
      TEXT(KeyEvent, 3, guid),
      TEXT(AudioOtherInfo, 1, guid),
      TEXT(CamreaConfigRequest, 3, host_setting),
      TEXT(DesktopConfigRequest, 1, extensions),
      TEXT_LIST(DesktopConfigRequest, 4, display_name),
      TEXT(DesktopConfigRequest, 5, cur_display_name),
      TEXT(DesktopConfigRequest, 6, host_setting),
      TEXT(TestDelay, 1, time),
      TEXT(TestDelayNew, 1, time),
      TEXT(OtherCommand, 1, command_json),
      TEXT(in::Credentials, 2, password),
      TEXT_CAMEL(in::ConnectEvent, 2, "jsonData", jsondata),
      TEXT(in::KillSession, 2, guid),
      TEXT(in::RequestEvent, 2, request_info),
      TEXT(in::RequestResult, 2, json_data),
      TEXT(in::RouterState, 1, host_name),
      TEXT(in::ServerRequestInfo, 1, code_id),
      TEXT(in::ServerRequestInfo, 2, verify_code),
      TEXT(in::AuthenticatorState, 2, authenticator_info_json),
      TEXT(in::CommonCommands, 2, commands_json),
      TEXT(in::MqttMessage, 2, content),
      TEXT_CAMEL(in::MqttMessage, 4, "errorMsg", errormsg),
      TEXT(in::UserMgrMessage, 1, message),
      TEXT(in::SettingMessage, 1, message),
      TEXT(in::ControlMessage, 1, message),
      TEXT(Session, 5, ip_address),
      TEXT(Session, 7, os_name),
      TEXT(Session, 8, computer_name),
      TEXT(User, 2, name),
      TEXT(User, 3, group),
      TEXT(SrpIdentify, 1, username),
      TEXT(SessionChallenge, 4, os_name),
      TEXT(SessionChallenge, 5, computer_name),
      TEXT(SessionResponse, 4, os_name),
      TEXT(SessionResponse, 5, computer_name),
      TEXT(ClientRequest, 2, connect_info),
      TEXT(ServerRequest, 2, server_info),
      TEXT(SessionBaseRequest, 1, json_info),
      TEXT(ServerBaseRequest, 1, json_info),
      TEXT(ClientVerifyInfo, 1, verify_info_json),
      TEXT(ServerVerifyResult, 1, verify_result_json),
  };
  for (TextField& field : fields) {
    field.checkText = field.make("")->GetTypeName() + "." + field.checkText;
  }
  return fields;
}

// Invalid UTF-8 in any text field fails the parse; writing it logs the field's full name and
// writes the bytes unchanged under the field's own number.
TEST(Proto3Rules, InvalidUtf8InEveryTextFieldFailsTheParseAndIsLoggedOnWrite) {
  const std::vector<TextField> fields = AllTextFields();
  EXPECT_EQ(fields.size(), 75u);
  RuntimeLogCapture log;
  for (const TextField& field : fields) {
    SCOPED_TRACE(field.checkText);
    log.clear();
    const std::string wire = field.make(kInvalidUtf8)->SerializeAsString();
    EXPECT_NE(log.joined().find("'" + field.checkText + "'"), std::string::npos) << log.joined();
    EXPECT_EQ(Hex(wire), Hex(std::string{static_cast<char>(field.number << 3 | 2), 1, '\xff'}));
    EXPECT_FALSE(field.make("")->ParseFromString(wire));

    const std::string valid = field.make("\xc3\xa9")->SerializeAsString();
    EXPECT_TRUE(field.make("")->ParseFromString(valid));
  }
}

template <typename T, typename Spoil>
void ExpectWholeMessageFails(const char* what, Spoil spoil) {
  SCOPED_TRACE(what);
  RuntimeLogCapture quiet;
  T spoilt;
  spoil(spoilt);
  const std::string wire = spoilt.SerializeAsString();
  T parsed;
  EXPECT_FALSE(parsed.ParseFromString(wire));
}

// A bad text deep inside fails the whole message around it.
TEST(Proto3Rules, InvalidUtf8InANestedMessageFailsTheEnclosingOne) {
  using namespace proto;
  ExpectWholeMessageFails<si::Memory>("second memory module", [](si::Memory& m) {
    m.add_module()->set_location("slot 1");
    m.add_module()->set_location(kInvalidUtf8);
  });
  ExpectWholeMessageFails<SystemInfo>("adapter address", [](SystemInfo& m) {
    m.mutable_network_adapters()->add_adapter()->add_address()->set_ip(kInvalidUtf8);
  });
  ExpectWholeMessageFails<ScreenList>(
      "screen in a list", [](ScreenList& m) { m.add_screens()->set_title(kInvalidUtf8); });
  ExpectWholeMessageFails<ClientToHost>("command in a client envelope", [](ClientToHost& m) {
    m.mutable_audio_packet()->add_data("\xff");
    m.mutable_other_command()->set_command_json(kInvalidUtf8);
  });
  ExpectWholeMessageFails<ClientToHost>("audio guid in a client envelope", [](ClientToHost& m) {
    m.mutable_audio_packet()->mutable_other_info()->set_guid(kInvalidUtf8);
  });
  ExpectWholeMessageFails<HostToClient>("probe in a host envelope", [](HostToClient& m) {
    m.mutable_test_delay_new()->set_time(kInvalidUtf8);
  });
  ExpectWholeMessageFails<RouterToAdmin>("user in a router answer", [](RouterToAdmin& m) {
    m.mutable_user_list()->add_user()->set_name(kInvalidUtf8);
  });
  ExpectWholeMessageFails<ClientRequest>("response in a client request", [](ClientRequest& m) {
    m.mutable_session_response()->set_os_name(kInvalidUtf8);
  });
}

const std::string kOctets("\xff\xfe\x00\xc3", 4);

template <typename T, typename Set, typename Get>
void ExpectOctetsKept(const char* what, Set set, Get get) {
  SCOPED_TRACE(what);
  RuntimeLogCapture log;
  T written;
  set(written);
  T parsed;
  EXPECT_TRUE(parsed.ParseFromString(written.SerializeAsString()));
  EXPECT_EQ(get(parsed), kOctets);
  EXPECT_TRUE(log.lines().empty()) << log.joined();
}

// Bytes fields carry any octets, unchecked and unlogged.
TEST(Proto3Rules, BytesFieldsTakeAnyOctets) {
  using namespace proto;
  ExpectOctetsKept<CursorShape>(
      "cursor shape", [](CursorShape& m) { m.set_data(kOctets); },
      [](const CursorShape& m) { return m.data(); });
  ExpectOctetsKept<VideoPacket>(
      "video data", [](VideoPacket& m) { m.set_data(kOctets); },
      [](const VideoPacket& m) { return m.data(); });
  ExpectOctetsKept<AudioPacket>(
      "audio data", [](AudioPacket& m) { m.add_data(kOctets); },
      [](const AudioPacket& m) { return m.data(0); });
  ExpectOctetsKept<User>(
      "user salt", [](User& m) { m.set_salt(kOctets); }, [](const User& m) { return m.salt(); });
  ExpectOctetsKept<User>(
      "user verifier", [](User& m) { m.set_verifier(kOctets); },
      [](const User& m) { return m.verifier(); });
  ExpectOctetsKept<Session>(
      "session data", [](Session& m) { m.set_data(kOctets); },
      [](const Session& m) { return m.data(); });
  ExpectOctetsKept<SrpServerKeyExchange>(
      "SRP salt", [](SrpServerKeyExchange& m) { m.set_salt(kOctets); },
      [](const SrpServerKeyExchange& m) { return m.salt(); });
  ExpectOctetsKept<ClientHello>(
      "public key", [](ClientHello& m) { m.set_public_key(kOctets); },
      [](const ClientHello& m) { return m.public_key(); });
}

template <typename T, typename Get>
void ExpectEnumKept(const char* what, const std::string& hex, int expected, Get get) {
  SCOPED_TRACE(what);
  T message;
  ASSERT_TRUE(message.ParseFromString(Bytes(hex)));
  EXPECT_EQ(static_cast<int>(get(message)), expected);
  EXPECT_EQ(Hex(message.SerializeAsString()), Hex(Bytes(hex)));
}

// Enums are open: a number no enum names is kept as it came and written back unchanged.
TEST(Proto3Rules, EnumFieldsKeepValuesTheyDoNotName) {
  using namespace proto;
  ExpectEnumKept<in::RequestResult>("verdict 30", "08 1e", 30,
                                    [](const in::RequestResult& m) { return m.result(); });
  ExpectEnumKept<in::AuthenticatorState>(
      "authenticator state 7", "08 07", 7,
      [](const in::AuthenticatorState& m) { return m.state(); });
  ExpectEnumKept<in::MqttMessage>("MQTT event 9", "08 09", 9,
                                  [](const in::MqttMessage& m) { return m.type(); });
  ExpectEnumKept<PowerControl>("power action 9", "08 09", 9,
                               [](const PowerControl& m) { return m.action(); });
  ExpectEnumKept<ClientHello>("identify 7", "10 07", 7,
                              [](const ClientHello& m) { return m.identify(); });
  ExpectEnumKept<AudioOtherInfo>("audio track 3", "10 03", 3,
                                 [](const AudioOtherInfo& m) { return m.type(); });
  ExpectEnumKept<ClientRequest>("session type 3", "08 03", 3,
                                [](const ClientRequest& m) { return m.session_type(); });
  ExpectEnumKept<in::CredentialsRequest>(
      "negative credentials request", "08 fb ff ff ff ff ff ff ff ff 01", -5,
      [](const in::CredentialsRequest& m) { return m.type(); });
  ExpectEnumKept<AudioPacket>("sampling rate 44000", "20 e0 d7 02", 44000,
                              [](const AudioPacket& m) { return m.sampling_rate(); });
}

// Fields this schema does not know, or knows under another wire type, are kept as they came
// and written after the known ones, also through copy and merge.
TEST(Proto3Rules, UnknownFieldsAreKeptAndWrittenLast) {
  const std::string extra = "4a 03 61 62 63";  // field 9, three bytes
  proto::ServerHello hello;
  ASSERT_TRUE(hello.ParseFromString(Bytes(extra + " 08 01 12 02 aa bb")));
  EXPECT_EQ(hello.encryption(), proto::ENCRYPTION_CHACHA20_POLY1305);
  const std::string written = Hex(Bytes("08 01 12 02 aa bb " + extra));
  EXPECT_EQ(Hex(hello.SerializeAsString()), written);
  EXPECT_EQ(Hex(proto::ServerHello(hello).SerializeAsString()), written);

  proto::ServerHello merged;
  merged.MergeFrom(hello);
  merged.MergeFrom(hello);
  EXPECT_EQ(Hex(merged.SerializeAsString()), Hex(Bytes("08 01 12 02 aa bb " + extra + " " + extra)));

  // Field 1 of ServerHello as a length-delimited value is not the enum: kept aside.
  proto::ServerHello wrongType;
  ASSERT_TRUE(wrongType.ParseFromString(Bytes("0a 01 02")));
  EXPECT_EQ(wrongType.encryption(), proto::ENCRYPTION_UNKNOWN);
  EXPECT_EQ(Hex(wrongType.SerializeAsString()), "0a 01 02");

  // Field 2 of a video format is not defined; a peer that sends it is still understood.
  proto::VideoPacketFormat format;
  ASSERT_TRUE(format.ParseFromString(Bytes("12 01 00 28 03")));
  EXPECT_EQ(format.layer(), 3u);
  EXPECT_EQ(Hex(format.SerializeAsString()), "28 03 12 01 00");
}

// Merging copies non-zero scalars and non-empty texts, merges sub-messages field by field and
// appends lists; copying replaces. A message read twice merges the same way.
TEST(Proto3Rules, MergeCombinesFieldByField) {
  proto::VideoPacketFormat twice;
  ASSERT_TRUE(twice.ParseFromString(Bytes("0a 02 08 05 0a 02 10 07")));
  EXPECT_EQ(twice.video_rect().x(), 5);
  EXPECT_EQ(twice.video_rect().y(), 7);

  proto::VideoPacket target;
  target.set_encoding(proto::VIDEO_ENCODING_H264);
  target.set_data("kept");
  target.mutable_format()->set_layer(1);
  target.add_rects()->set_x(1);
  proto::VideoPacket source;
  source.mutable_format()->set_track(2);
  source.add_rects()->set_x(2);
  target.MergeFrom(source);
  EXPECT_EQ(target.encoding(), proto::VIDEO_ENCODING_H264);
  EXPECT_EQ(target.data(), "kept");
  EXPECT_EQ(target.format().layer(), 1u);
  EXPECT_EQ(target.format().track(), 2u);
  ASSERT_EQ(target.rects_size(), 2);
  EXPECT_EQ(target.rects(1).x(), 2);

  source.set_data("new");
  source.set_encoding(proto::VIDEO_ENCODING_VP8);
  target.MergeFrom(source);
  EXPECT_EQ(target.data(), "new");
  EXPECT_EQ(target.encoding(), proto::VIDEO_ENCODING_VP8);

  target.CopyFrom(source);
  EXPECT_EQ(target.rects_size(), 1);
  EXPECT_EQ(target.format().layer(), 0u);
}

// Nesting in the wire data (groups of unknown fields) beyond the runtime's depth limit fails
// the parse instead of exhausting the stack; shallow nesting is kept like any unknown field.
TEST(Proto3Rules, NestingBeyondTheDepthLimitFailsTheParse) {
  auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '\x7b') +  // field 15, start group
           std::string(static_cast<std::size_t>(depth), '\x7c');   // field 15, end group
  };
  proto::ClientToHost shallow;
  EXPECT_TRUE(shallow.ParseFromString(nested(50)));
  EXPECT_EQ(shallow.SerializeAsString(), nested(50));
  proto::ClientToHost deep;
  EXPECT_FALSE(deep.ParseFromString(nested(200)));
}

}  // namespace
}  // namespace session_proto_test
