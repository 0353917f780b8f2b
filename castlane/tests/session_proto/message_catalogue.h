#ifndef CASTLANE_TESTS_SESSION_PROTO_MESSAGE_CATALOGUE_H
#define CASTLANE_TESTS_SESSION_PROTO_MESSAGE_CATALOGUE_H

#include <google/protobuf/message_lite.h>

#include <memory>
#include <string_view>

#include "proto/common.pb.h"
#include "proto/desktop_session.pb.h"
#include "proto/internal.pb.h"
#include "proto/key_exchange.pb.h"
#include "proto/router_admin.pb.h"
#include "proto/system_info.pb.h"

// Every message of the remote-session schemas, nested ones included, under the type name its
// peers know it by. The tests and the fuzzer walk it.
namespace session_proto_test {

struct CatalogueEntry {
  std::string_view typeName;
  std::unique_ptr<google::protobuf::MessageLite> (*make)();
};

template <typename T>
std::unique_ptr<google::protobuf::MessageLite> Make() {
  return std::make_unique<T>();
}

namespace si = proto::system_info;
namespace in = proto::internal;

inline constexpr CatalogueEntry kMessageCatalogue[] = {
    {"proto.Version", &Make<proto::Version>},
    // System description.
    {"proto.system_info.Computer", &Make<si::Computer>},
    {"proto.system_info.OperatingSystem", &Make<si::OperatingSystem>},
    {"proto.system_info.Motherboard", &Make<si::Motherboard>},
    {"proto.system_info.Bios", &Make<si::Bios>},
    {"proto.system_info.Processor", &Make<si::Processor>},
    {"proto.system_info.Memory", &Make<si::Memory>},
    {"proto.system_info.Memory.Module", &Make<si::Memory_Module>},
    {"proto.system_info.LogicalDrives", &Make<si::LogicalDrives>},
    {"proto.system_info.LogicalDrives.Drive", &Make<si::LogicalDrives_Drive>},
    {"proto.system_info.Printers", &Make<si::Printers>},
    {"proto.system_info.Printers.Printer", &Make<si::Printers_Printer>},
    {"proto.system_info.NetworkAdapters", &Make<si::NetworkAdapters>},
    {"proto.system_info.NetworkAdapters.Adapter", &Make<si::NetworkAdapters_Adapter>},
    {"proto.system_info.NetworkAdapters.Adapter.Address",
     &Make<si::NetworkAdapters_Adapter_Address>},
    // Desktop session.
    {"proto.Screen", &Make<proto::Screen>},
    {"proto.ScreenList", &Make<proto::ScreenList>},
    {"proto.PreferredSize", &Make<proto::PreferredSize>},
    {"proto.PowerControl", &Make<proto::PowerControl>},
    {"proto.SystemInfo", &Make<proto::SystemInfo>},
    {"proto.KeyEvent", &Make<proto::KeyEvent>},
    {"proto.MouseEvent", &Make<proto::MouseEvent>},
    {"proto.CursorShape", &Make<proto::CursorShape>},
    {"proto.Size", &Make<proto::Size>},
    {"proto.Rect", &Make<proto::Rect>},
    {"proto.Margin", &Make<proto::Margin>},
    {"proto.VideoPacketFormat", &Make<proto::VideoPacketFormat>},
    {"proto.VideoPacket", &Make<proto::VideoPacket>},
    {"proto.AudioOtherInfo", &Make<proto::AudioOtherInfo>},
    {"proto.AudioPacket", &Make<proto::AudioPacket>},
    {"proto.VideoEncodeConifg", &Make<proto::VideoEncodeConifg>},
    {"proto.CamreaConfigRequest", &Make<proto::CamreaConfigRequest>},
    {"proto.DesktopConfigRequest", &Make<proto::DesktopConfigRequest>},
    {"proto.DesktopConfig", &Make<proto::DesktopConfig>},
    {"proto.TestDelay", &Make<proto::TestDelay>},
    {"proto.TestDelayNew", &Make<proto::TestDelayNew>},
    {"proto.OtherCommand", &Make<proto::OtherCommand>},
    {"proto.HostToClient", &Make<proto::HostToClient>},
    {"proto.ClientToHost", &Make<proto::ClientToHost>},
    {"proto.AndroidWiredHostToClient", &Make<proto::AndroidWiredHostToClient>},
    {"proto.AndroidWiredClientToHost", &Make<proto::AndroidWiredClientToHost>},
    // Internal messages.
    {"proto.internal.CredentialsRequest", &Make<in::CredentialsRequest>},
    {"proto.internal.Credentials", &Make<in::Credentials>},
    {"proto.internal.ConnectEvent", &Make<in::ConnectEvent>},
    {"proto.internal.DisconnectEvent", &Make<in::DisconnectEvent>},
    {"proto.internal.KillSession", &Make<in::KillSession>},
    {"proto.internal.RequestEvent", &Make<in::RequestEvent>},
    {"proto.internal.RequestResult", &Make<in::RequestResult>},
    {"proto.internal.RouterState", &Make<in::RouterState>},
    {"proto.internal.ServerRequestInfo", &Make<in::ServerRequestInfo>},
    {"proto.internal.InitRelayServer", &Make<in::InitRelayServer>},
    {"proto.internal.AuthenticatorState", &Make<in::AuthenticatorState>},
    {"proto.internal.CommonCommands", &Make<in::CommonCommands>},
    {"proto.internal.NextCameraCapture", &Make<in::NextCameraCapture>},
    {"proto.internal.CameraFrame", &Make<in::CameraFrame>},
    {"proto.internal.MqttMessage", &Make<in::MqttMessage>},
    {"proto.internal.UserMgrMessage", &Make<in::UserMgrMessage>},
    {"proto.internal.SettingMessage", &Make<in::SettingMessage>},
    {"proto.internal.ControlMessage", &Make<in::ControlMessage>},
    // Router administration.
    {"proto.Session", &Make<proto::Session>},
    {"proto.SessionRequest", &Make<proto::SessionRequest>},
    {"proto.SessionResult", &Make<proto::SessionResult>},
    {"proto.SessionListRequest", &Make<proto::SessionListRequest>},
    {"proto.SessionList", &Make<proto::SessionList>},
    {"proto.HostSessionData", &Make<proto::HostSessionData>},
    {"proto.RelaySessionData", &Make<proto::RelaySessionData>},
    {"proto.User", &Make<proto::User>},
    {"proto.UserListRequest", &Make<proto::UserListRequest>},
    {"proto.UserList", &Make<proto::UserList>},
    {"proto.UserRequest", &Make<proto::UserRequest>},
    {"proto.UserResult", &Make<proto::UserResult>},
    {"proto.RouterToAdmin", &Make<proto::RouterToAdmin>},
    {"proto.AdminToRouter", &Make<proto::AdminToRouter>},
    // Key exchange.
    {"proto.ClientHello", &Make<proto::ClientHello>},
    {"proto.ServerHello", &Make<proto::ServerHello>},
    {"proto.SrpIdentify", &Make<proto::SrpIdentify>},
    {"proto.SrpServerKeyExchange", &Make<proto::SrpServerKeyExchange>},
    {"proto.SrpClientKeyExchange", &Make<proto::SrpClientKeyExchange>},
    {"proto.SessionChallenge", &Make<proto::SessionChallenge>},
    {"proto.SessionResponse", &Make<proto::SessionResponse>},
    {"proto.ClientRequest", &Make<proto::ClientRequest>},
    {"proto.ServerRequest", &Make<proto::ServerRequest>},
    {"proto.SessionBaseRequest", &Make<proto::SessionBaseRequest>},
    {"proto.ServerBaseRequest", &Make<proto::ServerBaseRequest>},
    {"proto.ClientVerifyInfo", &Make<proto::ClientVerifyInfo>},
    {"proto.ServerVerifyResult", &Make<proto::ServerVerifyResult>},
};

}  // namespace session_proto_test

#endif  // CASTLANE_TESTS_SESSION_PROTO_MESSAGE_CATALOGUE_H
