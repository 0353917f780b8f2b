// The RTMP ingest end to end through libCastlane's exports, with the real ffmpeg publishing
// over loopback.

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "core/test_host.h"
#include "rtmp/media_server/media_server.h"
#include "rtmp/rtmp_clip.h"
#include "testsupport/loopback_services.h"

namespace {

using zephcc::testing::RecordedEvent;
using zephcc::testing::ServiceHandle;
using namespace std::chrono_literals;

// Facts kinds of the RTMP events (zephcc_rtmp_event_facts_t.fact_kind).
enum FactKind : uint32_t {
  kStateChanged = 0,
  kServiceReady = 1,
  kServiceStopped = 2,
  kSessionAdmitted = 3,
  kCodeIssued = 5,
  kCodeUnavailable = 6,
  kPublishRejected = 7,
  kSessionClosed = 8,
  kServiceFailed = 9,
  kMediaPacket = 10,
};

bool IsRtmp(const RecordedEvent& event) { return event.raw.route == ZEPHCC_ROUTE_RTMP; }

std::vector<RecordedEvent> RtmpEvents(ServiceHandle& service) {
  std::vector<RecordedEvent> out;
  for (auto& event : service.log().Events()) {
    if (IsRtmp(event)) out.push_back(std::move(event));
  }
  return out;
}

std::optional<RecordedEvent> FindEvent(ServiceHandle& service, uint32_t factKind) {
  for (auto& event : RtmpEvents(service)) {
    if (event.raw.rtmp.fact_kind == factKind) return event;
  }
  return std::nullopt;
}

bool WaitForEvent(ServiceHandle& service, uint32_t factKind, std::chrono::milliseconds limit = 10s) {
  return zephcc::testing::WaitFor([&] { return FindEvent(service, factKind).has_value(); }, limit);
}

zephcc_rtmp_service_config_t RtmpConfig(uint32_t maxSessions = 0) {
  zephcc_rtmp_service_config_t config{};
  config.size = sizeof(config);
  config.max_sessions = maxSessions;
  return config;
}

// The names of this process's threads.
std::multiset<std::string> ThreadNames() {
  std::multiset<std::string> names;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return names;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
    std::string name;
    std::getline(comm, name);
    names.insert(name);
  }
  closedir(tasks);
  return names;
}

size_t KitThreads() {
  size_t count = 0;
  for (const std::string& name : ThreadNames()) {
    if (name.rfind("event poller", 0) == 0 || name.rfind("work poller", 0) == 0 || name == "stamp thread" ||
        name == "async log") {
      ++count;
    }
  }
  return count;
}

TEST(RtmpIngestExports, PublishedClipArrivesAsTheDemuxedAccessUnitsAndAudioFrames) {
  const rtmp_test::ExpectedClip& expected = rtmp_test::ExpectedFromClip();
  ASSERT_FALSE(expected.video.empty()) << "ffmpeg could not make the clip";
  ASSERT_FALSE(expected.audio.empty());

  ServiceHandle service;
  const auto config = RtmpConfig();
  ASSERT_EQ(zephcc_service_rtmp_start(service, &config), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitForEvent(service, kServiceReady));
  const RecordedEvent ready = *FindEvent(service, kServiceReady);
  const std::string code = ready.rtmp_code_text;
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(code.rfind("tp", 0), 0u);
  const int port = static_cast<int>(ready.raw.rtmp.bound_port);
  ASSERT_GT(port, 0);

  auto publisher = rtmp_test::Publish(port, code, false);
  ASSERT_TRUE(publisher.has_value());
  EXPECT_EQ(publisher->waitForExit(30s), 0) << "ffmpeg publish failed";
  ASSERT_TRUE(zephcc::testing::WaitFor(
      [&] {
        for (const auto& event : RtmpEvents(service)) {
          if (event.raw.rtmp.fact_kind == kStateChanged && event.raw.state == 10) return true;
        }
        return false;
      },
      10s))
      << "the session did not end";

  // The order of the session's reports.
  std::vector<std::pair<uint32_t, uint32_t>> steps;  // (facts kind, state) without the packets
  std::vector<RecordedEvent> video;
  std::vector<RecordedEvent> audio;
  for (const auto& event : RtmpEvents(service)) {
    const uint32_t kind = event.raw.rtmp.fact_kind;
    if (kind == kMediaPacket) {
      EXPECT_EQ(event.raw.type, ZEPHCC_EVENT_MEDIA_PACKET);
      (event.raw.rtmp.packet.is_audio ? audio : video).push_back(event);
      continue;
    }
    steps.emplace_back(kind, event.raw.state);
  }
  const std::vector<std::pair<uint32_t, uint32_t>> expectedSteps = {
      {kServiceReady, 0},    {kSessionAdmitted, 3}, {kCodeIssued, 0},     {kStateChanged, 6},
      {kStateChanged, 7},    {kStateChanged, 8},    {kStateChanged, 9},   {kSessionClosed, 10},
      {kStateChanged, 10},
  };
  EXPECT_EQ(steps, expectedSteps);
  const RecordedEvent closed = *FindEvent(service, kSessionClosed);
  EXPECT_EQ(closed.raw.rtmp.close_reason, 1u) << "publisher ended the stream itself (reason 0)";
  EXPECT_EQ(closed.peer_key, code);

  ASSERT_EQ(video.size(), expected.video.size());
  for (size_t i = 0; i < video.size(); ++i) {
    const zephcc_rtmp_media_packet_t& packet = video[i].raw.rtmp.packet;
    EXPECT_EQ(packet.codec, 1u) << i;
    EXPECT_EQ(packet.number1, 4u) << "prefix size " << i;
    EXPECT_EQ(packet.number2, expected.video[i].dts) << "dts " << i;
    EXPECT_EQ(packet.number3, expected.video[i].pts) << "pts " << i;
    const uint32_t flags = (expected.video[i].key ? 1u : 0u) | (i == 0 ? 2u : 0u);
    EXPECT_EQ(packet.last_number, flags) << "flags " << i;
    EXPECT_TRUE(video[i].rtmp_data == expected.video[i].data) << "access unit " << i;
  }
  const auto firstNals = rtmp_test::SplitAnnexB(video.front().rtmp_data);
  ASSERT_GE(firstNals.size(), 3u);
  EXPECT_EQ(firstNals[0][0] & 0x1F, 7) << "SPS first";
  EXPECT_EQ(firstNals[1][0] & 0x1F, 8) << "then PPS";

  ASSERT_EQ(audio.size(), expected.audio.size());
  for (size_t i = 0; i < audio.size(); ++i) {
    const zephcc_rtmp_media_packet_t& packet = audio[i].raw.rtmp.packet;
    EXPECT_EQ(packet.codec, 3u) << i;
    ASSERT_EQ(packet.number1, 7u) << "ADTS header " << i;
    ASSERT_EQ(audio[i].rtmp_data.size(), expected.audio[i].data.size() + 7) << i;
    EXPECT_EQ(audio[i].rtmp_data[0], 0xFF);
    EXPECT_TRUE(std::equal(audio[i].rtmp_data.begin() + 7, audio[i].rtmp_data.end(), expected.audio[i].data.begin()))
        << "audio frame " << i;
    EXPECT_EQ(packet.number2, expected.audio[i].dts) << i;
    EXPECT_EQ(packet.number3, expected.audio[i].pts) << i;
  }

  ASSERT_EQ(zephcc_service_rtmp_stop(service), ZEPHCC_RESULT_OK);
  EXPECT_TRUE(FindEvent(service, kServiceStopped).has_value());
}

TEST(RtmpIngestExports, StopAndRestartServeANewCode) {
  ServiceHandle service;
  const auto config = RtmpConfig();
  ASSERT_EQ(zephcc_service_rtmp_start(service, &config), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitForEvent(service, kServiceReady));
  const std::string first = FindEvent(service, kServiceReady)->rtmp_code_text;
  ASSERT_EQ(zephcc_service_rtmp_stop(service), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(FindEvent(service, kServiceStopped).has_value());
  service.log().Clear();
  ASSERT_EQ(zephcc_service_rtmp_restart(service, &config), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitForEvent(service, kServiceReady));
  const RecordedEvent ready = *FindEvent(service, kServiceReady);
  EXPECT_GT(ready.raw.rtmp.bound_port, 0u);
  EXPECT_GT(ready.raw.rtmp.service_generation, 0u);
  EXPECT_EQ(ready.rtmp_code_text.size(), 6u);
  (void)first;  // a new generation draws its code afresh; it may repeat by chance
  ASSERT_EQ(zephcc_service_rtmp_stop(service), ZEPHCC_RESULT_OK);
}

TEST(RtmpIngestExports, LibraryExportsTheTenMediaServerFunctions) {
  void* library = dlopen("libCastlane.so", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr) << "the test links libCastlane";
  for (const char* name : {"MediaServer_Initialize", "MediaServer_SetStreamChangedCallback",
                           "MediaServer_SetLogCallback", "MediaServer_SetPacketCallback", "MediaServer_StartServer",
                           "MediaServer_GetRtmpPort", "MediaServer_DisableStream", "MediaServer_AllowStream",
                           "MediaServer_StopServer", "MediaServer_Terminate"}) {
    EXPECT_NE(dlsym(library, name), nullptr) << name;
  }
  // Our kit stays inside the library.
  EXPECT_EQ(dlsym(library, "_ZN12zephcastlane3kit21getCurrentMillisecondEb"), nullptr);
  dlclose(library);
}

TEST(RtmpIngestExports, TerminateLeavesNoKitThreadAndTheKitStartsAgain) {
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(MediaServer_Initialize(), 0) << round;
    ASSERT_EQ(MediaServer_StartServer(), 0) << round;
    int port = 0;
    ASSERT_EQ(MediaServer_GetRtmpPort(&port), 0);
    EXPECT_GE(port, 1935);
    EXPECT_TRUE(zeph::testing::loopbackPortAccepts(static_cast<uint16_t>(port)));
    EXPECT_GT(KitThreads(), 0u);
    ASSERT_EQ(MediaServer_Terminate(2000), 0) << round;
    EXPECT_EQ(KitThreads(), 0u) << "round " << round;
    EXPECT_EQ(MediaServer_GetRtmpPort(&port), -1);
    EXPECT_EQ(port, 0);
  }
  EXPECT_EQ(MediaServer_Terminate(0), 0) << "a repeated terminate is harmless";
}

// Run in a network namespace of its own (below): with 1935 held by another socket, the server
// listens on 1936. The result travels as the exit status, so a filter that matched nothing
// cannot pass for a success.
constexpr const char* kPrivateNetworkVariable = "ZEPH_RTMP_PRIVATE_NETWORK";
constexpr int kPortMovedOn = 42;

int ServerPortWith1935Held() {
  const int holder = socket(AF_INET6, SOCK_STREAM, 0);
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  address.sin6_port = htons(1935);
  if (holder < 0 || bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(holder, 1) != 0) {
    return -1;
  }
  int port = -2;
  if (MediaServer_Initialize() == 0 && MediaServer_StartServer() == 0) MediaServer_GetRtmpPort(&port);
  MediaServer_Terminate(2000);
  close(holder);
  return port;
}

// Started inside the private network (below), the program runs only this check, before any
// test, and leaves with its result.
[[maybe_unused]] const bool kPrivateNetworkChild = [] {
  if (getenv(kPrivateNetworkVariable) == nullptr) return false;
  const int port = ServerPortWith1935Held();
  fprintf(stderr, "server port %d\n", port);
  _exit(port == 1936 ? kPortMovedOn : 1);
}();

TEST(RtmpIngestExports, HeldPort1935MovesTheServerTo1936) {
  const int status = zeph::testing::runInPrivateNetwork(
      {"env", std::string(kPrivateNetworkVariable) + "=1", std::filesystem::read_symlink("/proc/self/exe").string()});
  EXPECT_EQ(status, kPortMovedOn);
}

}  // namespace
