#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dlna/renderer/media_renderer_services.h"
#include "dlna/renderer/renderer_uuid.h"
#include "dlna/renderer/service_renderer_runtime.h"
#include "dlna/upnp/http_request.h"
#include "dlna/upnp/upnp_result.h"
#include "fake_protocol_context.h"

namespace zephcastlane::dlna {
namespace {

using upnp::kUpnpInvalidArgs;
using upnp::kUpnpInvalidState;

std::string Soap(const std::string& service, const std::string& action, const std::string& args) {
  return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<s:Body><u:" + action + " xmlns:u=\"" + service + "\">" + args + "</u:" + action +
         "></s:Body></s:Envelope>";
}

class RendererRuntime : public ::testing::Test {
 protected:
  RendererRuntime() {
    runtime.SetStateCallback([this](const std::string& uuid, RendererState state) {
      std::lock_guard<std::mutex> lock(mutex);
      states.emplace_back(uuid, state);
    });
    runtime.SetActionCallback([this](const std::string&, const RendererAction& action,
                                     const upnp::ActionReference&) {
      std::lock_guard<std::mutex> lock(mutex);
      actions.push_back(action);
      return accept ? 0 : -1;
    });
  }

  std::shared_ptr<RendererDevice> Device(const std::string& uuid) {
    upnp::DeviceReference reference;
    std::shared_ptr<RendererDevice> device;
    EXPECT_EQ(runtime.FindRendererDevice(uuid, &reference, &device), 0);
    return device;
  }

  // The full HTTP answer of a control request as the device's listener would give it.
  std::string Control(const std::string& uuid, const char* serviceType, const std::string& action,
                      const std::string& args, const std::string& from = "10.0.0.5") {
    const auto device = Device(uuid);
    upnp::HttpRequest request;
    request.method = "POST";
    request.body = Soap(serviceType, action, args);
    upnp::RequestContext context;
    context.remoteAddress = from;
    return device->HandleControl(*device->FindService(serviceType), request, context);
  }

  std::string SetUri(const std::string& uuid, const std::string& uri, const std::string& from = "10.0.0.5") {
    return Control(uuid, kAvTransportType, "SetAVTransportURI",
                   "<InstanceID>0</InstanceID><CurrentURI>" + uri +
                       "</CurrentURI><CurrentURIMetaData></CurrentURIMetaData>",
                   from);
  }

  std::shared_ptr<FakeEngineState> engine = std::make_shared<FakeEngineState>();
  int next_uuid = 0;
  ServiceRendererRuntime runtime{std::make_unique<FakeProtocolContext>(engine),
                                 [this] { return "uuid-" + std::to_string(++next_uuid); }};
  std::mutex mutex;
  std::vector<std::pair<std::string, RendererState>> states;
  std::vector<RendererAction> actions;
  bool accept = true;
};

TEST_F(RendererRuntime, StartAnnouncesOneDeviceUnderTheName) {
  EXPECT_EQ(runtime.Start(""), kUpnpInvalidArgs);
  EXPECT_EQ(runtime.GetState(), ServiceRendererRuntime::kStopped);
  EXPECT_EQ(runtime.Stop(), 0) << "stopping a stopped runtime";
  ASSERT_EQ(runtime.Start("Living room"), 0);
  EXPECT_EQ(runtime.Start("Again"), kUpnpInvalidState);
  EXPECT_EQ(runtime.DeviceCount(), 1u);
  EXPECT_EQ(runtime.DiscoverableDeviceCount(), 1u);
  EXPECT_EQ(states, (decltype(states){{"uuid-1", kRendererAnnounced}}));
  EXPECT_EQ(Device("uuid-1")->Description().friendlyName, "Living room");
}

TEST_F(RendererRuntime, AClaimPutsUpAFreshDeviceAndTheClaimedOneGoesQuiet) {
  ASSERT_EQ(runtime.Start("R"), 0);
  const std::string answer = SetUri("uuid-1", "http://m/a.mp4");
  EXPECT_NE(answer.find("200 OK"), std::string::npos) << answer;
  EXPECT_EQ(runtime.DeviceCount(), 2u);
  EXPECT_EQ(runtime.DiscoverableDeviceCount(), 1u);
  EXPECT_TRUE(Device("uuid-1")->IsClaimed());
  EXPECT_FALSE(Device("uuid-1")->AnswersSearches());
  EXPECT_TRUE(Device("uuid-2")->AnswersSearches());
  EXPECT_EQ(Device("uuid-2")->Description().friendlyName, "R");
  // A release while another device is discoverable adds none; with none it adds one.
  EXPECT_EQ(runtime.ReleaseDevice("uuid-1"), 0);
  EXPECT_EQ(states.back(), std::make_pair(std::string("uuid-1"), kRendererReleased));
  EXPECT_EQ(runtime.DeviceCount(), 2u);
  EXPECT_EQ(runtime.MarkDeviceClaimed("uuid-2"), 0);
  EXPECT_EQ(runtime.DeviceCount(), 3u);
  EXPECT_EQ(runtime.DiscoverableDeviceCount(), 1u);
}

TEST_F(RendererRuntime, ARefusedUriNeitherClaimsNorAddsAndAnswers501) {
  ASSERT_EQ(runtime.Start("R"), 0);
  accept = false;
  const std::string answer = SetUri("uuid-1", "http://m/a.mp4");
  EXPECT_NE(answer.find("<errorCode>501</errorCode><errorDescription>Action Failed"), std::string::npos);
  EXPECT_EQ(runtime.DeviceCount(), 1u);
  EXPECT_FALSE(Device("uuid-1")->IsClaimed());
}

TEST_F(RendererRuntime, ControlRequestsAreCheckedBeforeTheyReachTheCallback) {
  ASSERT_EQ(runtime.Start("R"), 0);
  const struct {
    const char* service;
    const char* action;
    const char* args;
    const char* expected;
  } cases[] = {
      {kAvTransportType, "Play", "<InstanceID>1</InstanceID><Speed>1</Speed>", "<errorCode>718</errorCode>"},
      {kRenderingControlType, "SetVolume",
       "<InstanceID>2</InstanceID><Channel>Master</Channel><DesiredVolume>1</DesiredVolume>",
       "<errorCode>702</errorCode>"},
      {kAvTransportType, "SetAVTransportURI", "<InstanceID>0</InstanceID><CurrentURI>u</CurrentURI>",
       "<errorCode>402</errorCode><errorDescription>Invalid or Missing Args"},
      {kAvTransportType, "Record", "<InstanceID>0</InstanceID>", "<errorCode>401</errorCode>"},
      {kAvTransportType, "GetPositionInfo", "<InstanceID>0</InstanceID>", "<RelCount>2147483647</RelCount>"},
      {kRenderingControlType, "GetVolume", "<InstanceID>0</InstanceID><Channel>Master</Channel>",
       "<CurrentVolume>100</CurrentVolume>"},
  };
  for (const auto& c : cases) {
    const std::string answer = Control("uuid-1", c.service, c.action, c.args);
    EXPECT_NE(answer.find(c.expected), std::string::npos) << c.action << ": " << answer;
  }
  EXPECT_TRUE(actions.empty()) << "errors and queries never reach the callback";
}

TEST_F(RendererRuntime, ActionsCarryTheirArgumentTextsUnparsed) {
  ASSERT_EQ(runtime.Start("R"), 0);
  Control("uuid-1", kAvTransportType, "Seek",
          "<InstanceID>0</InstanceID><Unit>REL_TIME</Unit><Target>00:01:30</Target>");
  Control("uuid-1", kRenderingControlType, "SetVolume",
          "<InstanceID>0</InstanceID><Channel>Master</Channel><DesiredVolume>30</DesiredVolume>");
  Control("uuid-1", kAvTransportType, "SetAVTransportURI",
          "<InstanceID>0</InstanceID><CurrentURI>http://m/a?x=1&amp;y=2</CurrentURI>"
          "<CurrentURIMetaData>&lt;DIDL-Lite/&gt;</CurrentURIMetaData>");
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].type, kActionSeek);
  EXPECT_EQ(actions[0].target, "00:01:30");
  EXPECT_TRUE(actions[0].uri.empty() && actions[0].metadata.empty() && actions[0].value.empty());
  EXPECT_EQ(actions[1].type, kActionSetVolume);
  EXPECT_EQ(actions[1].channel, "Master");
  EXPECT_EQ(actions[1].value, "30");
  EXPECT_EQ(actions[2].uri, "http://m/a?x=1&y=2");
  EXPECT_EQ(actions[2].metadata, "<DIDL-Lite/>");
  const std::string volume =
      Control("uuid-1", kRenderingControlType, "GetVolume", "<InstanceID>0</InstanceID><Channel>Master</Channel>");
  EXPECT_NE(volume.find("<CurrentVolume>100</CurrentVolume>"), std::string::npos) << "volume is not applied";
}

TEST_F(RendererRuntime, AClaimedDeviceTakesStateChangesOnlyFromItsSender) {
  ASSERT_EQ(runtime.Start("R"), 0);
  SetUri("uuid-1", "http://m/a.mp4", "10.0.0.5");
  const std::string other =
      Control("uuid-1", kAvTransportType, "Stop", "<InstanceID>0</InstanceID>", "10.0.0.6");
  EXPECT_NE(other.find("<errorCode>606</errorCode><errorDescription>Action not authorized"),
            std::string::npos) << other;
  const std::string query = Control("uuid-1", kAvTransportType, "GetTransportInfo",
                                    "<InstanceID>0</InstanceID>", "10.0.0.6");
  EXPECT_NE(query.find("200 OK"), std::string::npos) << "queries stay open";
  const std::string own = Control("uuid-1", kAvTransportType, "Stop", "<InstanceID>0</InstanceID>");
  EXPECT_NE(own.find("200 OK"), std::string::npos);
  EXPECT_EQ(actions.back().type, kActionStop);
}

TEST_F(RendererRuntime, TransportStateShowsInTheQueryAnswers) {
  ASSERT_EQ(runtime.Start("R"), 0);
  ASSERT_EQ(runtime.UpdatePlayback("uuid-1", 7'200'000, 3'725'000, 1, "http://m/a", "<m/>"), 0);
  std::string position = Control("uuid-1", kAvTransportType, "GetPositionInfo", "<InstanceID>0</InstanceID>");
  for (const char* part : {"<Track>1</Track>", "<TrackDuration>02:00:00</TrackDuration>",
                           "<TrackMetaData>&lt;m/&gt;</TrackMetaData>", "<RelTime>01:02:05</RelTime>",
                           "<AbsTime>01:02:05</AbsTime>"}) {
    EXPECT_NE(position.find(part), std::string::npos) << part << " in " << position;
  }
  const struct {
    std::int32_t state;
    const char* text;
  } states_cases[] = {{2, "PAUSED_PLAYBACK"}, {0, "STOPPED"}, {-1, "STOPPED"}, {5, "PLAYING"}};
  for (const auto& c : states_cases) {
    runtime.UpdatePlayback("uuid-1", 0, 0, c.state, "u", "");
    const std::string info = Control("uuid-1", kAvTransportType, "GetTransportInfo", "<InstanceID>0</InstanceID>");
    EXPECT_NE(info.find(std::string("<CurrentTransportState>") + c.text), std::string::npos) << c.state;
  }
  ASSERT_EQ(runtime.UpdateTransportUri("uuid-1", "http://m/b", "meta"), 0);
  std::string media = Control("uuid-1", kAvTransportType, "GetMediaInfo", "<InstanceID>0</InstanceID>");
  EXPECT_NE(media.find("<CurrentURI>http://m/b</CurrentURI><CurrentURIMetaData>meta<"), std::string::npos);
  ASSERT_EQ(runtime.ResetTransport("uuid-1"), 0);
  media = Control("uuid-1", kAvTransportType, "GetMediaInfo", "<InstanceID>0</InstanceID>");
  EXPECT_NE(media.find("<CurrentURI></CurrentURI><CurrentURIMetaData></CurrentURIMetaData>"), std::string::npos);
  for (const auto& call : {runtime.UpdatePlayback("nope", 0, 0, 0, "", ""), runtime.UpdateTransportUri("nope", "", ""),
                           runtime.ResetTransport("nope"), runtime.RemoveHostDevice("nope")}) {
    EXPECT_EQ(call, kUpnpInvalidArgs);
  }
}

TEST_F(RendererRuntime, LastChangeCarriesChangesOnlyAndNeverPositions) {
  ASSERT_EQ(runtime.Start("R"), 0);
  const auto avt = Device("uuid-1")->FindService(kAvTransportType);
  avt->TakePendingEvent();
  runtime.UpdatePlayback("uuid-1", 10'000, 1'000, 1, "http://m/a", "");
  const std::string first = avt->TakePendingEvent();
  EXPECT_NE(first.find("TransportState val=&quot;PLAYING&quot;"), std::string::npos) << first;
  EXPECT_EQ(first.find("RelativeTimePosition"), std::string::npos) << first;
  runtime.UpdatePlayback("uuid-1", 10'000, 2'000, 1, "http://m/a", "");
  EXPECT_EQ(avt->TakePendingEvent(), "") << "only a position moved: nothing to send";
  EXPECT_EQ(avt->SetStateVariable("transportstate", "PAUSED_PLAYBACK"), 0) << "names match without case";
  EXPECT_EQ(avt->SetStateVariable("TransportState", "DANCING"), upnp::UpnpService::kValueNotAllowed);
  EXPECT_EQ(avt->SetStateVariable("NoSuchVariable", "1"), upnp::UpnpService::kUnknownVariable);
}

TEST_F(RendererRuntime, StopForgetsEveryDeviceAndRestartAnnouncesOneNewOne) {
  ASSERT_EQ(runtime.Start("Old"), 0);
  SetUri("uuid-1", "http://m/a.mp4");
  ASSERT_EQ(runtime.Restart("New"), 0);
  EXPECT_EQ(runtime.DeviceUuids(), (std::vector<std::string>{"uuid-3"}));
  EXPECT_EQ(Device("uuid-3")->Description().friendlyName, "New");
  EXPECT_EQ(engine->devices.size(), 1u) << "the engine holds only the new device";
}

TEST_F(RendererRuntime, AFailedEngineStartLeavesTheRuntimeStopped) {
  engine->start_result = -7;
  EXPECT_EQ(runtime.Start("R"), -7);
  EXPECT_EQ(runtime.GetState(), ServiceRendererRuntime::kStopped);
  engine->start_result = 0;
  engine->add_result = -9;
  EXPECT_EQ(runtime.Start("R"), -9);
  EXPECT_EQ(runtime.DeviceCount(), 0u);
}

TEST_F(RendererRuntime, ListedDevicesAreBounded) {
  ASSERT_EQ(runtime.Start("R"), 0);
  for (std::size_t i = 1; i <= ServiceRendererRuntime::kMaxDevices + 4; ++i) {
    runtime.MarkDeviceClaimed("uuid-" + std::to_string(i));
  }
  EXPECT_EQ(runtime.DeviceCount(), ServiceRendererRuntime::kMaxDevices);
  EXPECT_EQ(runtime.EnsureDiscoverableDevice(), upnp::kUpnpLimitReached);
}

TEST(RendererUuid, VersionFourTextsThatDifferByTheCounter) {
  const std::array<std::uint32_t, 16> same{};
  const std::string a = FormatRendererUuid(same, 1);
  const std::string b = FormatRendererUuid(same, 2);
  EXPECT_NE(a, b);
  std::set<std::string> made;
  for (int i = 0; i < 8; ++i) {
    const std::string uuid = MakeRendererUuid();
    ASSERT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid[14], '4');
    EXPECT_NE(std::string("89ab").find(uuid[19]), std::string::npos) << uuid;
    EXPECT_EQ(uuid.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_TRUE(made.insert(uuid).second);
  }
}

}  // namespace
}  // namespace zephcastlane::dlna
