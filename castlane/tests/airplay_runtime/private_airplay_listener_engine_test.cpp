// The engine's slot converters, driven through the table it hands a stand-in core.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "airplay/runtime/airplay_result.h"
#include "airplay/runtime/core_callback_scope.h"
#include "airplay/runtime/private_airplay_listener_engine.h"

namespace zephcastlane::ios_airplay {
namespace {

// The stand-in core: what the engine handed it, and the result its start gives.
struct StandInCore {
  int startResult = 1;
  std::optional<airplay_server_callbacks> table;
  std::string name;
  std::optional<std::string> reservedText;
  std::int32_t reservedValue = 0;
  std::int32_t maxNtpTimeouts = 0;
  std::int32_t logLevel = 0;
  int stops = 0;
  std::vector<std::string> disconnects;
};
StandInCore core;

AirPlayCoreEntryPoints StandInEntryPoints() {
  AirPlayCoreEntryPoints entry;
  entry.start = [](const char* name, const char* reserved1, std::int32_t reserved2,
                   std::int32_t maxNtpTimeouts, std::int32_t logLevel,
                   const airplay_server_callbacks* callbacks) {
    core.name = name;
    core.reservedText = reserved1 != nullptr ? std::optional<std::string>(reserved1) : std::nullopt;
    core.reservedValue = reserved2;
    core.maxNtpTimeouts = maxNtpTimeouts;
    core.logLevel = logLevel;
    core.table = *callbacks;
    // As the real core does, a failed start reports its cause while the table is in place.
    if (core.startResult == 0) callbacks->report_error(callbacks->user_data, 13);
    return core.startResult;
  };
  entry.stop = [] { ++core.stops; };
  entry.disconnect_client = [](const char* deviceId) { core.disconnects.push_back(deviceId); };
  return entry;
}

class ListenerEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { core = StandInCore{}; }

  ListenerConfig Config(std::string reservedText = {}) {
    ListenerConfig config;
    config.name = "Zeph";
    config.reservedText = std::move(reservedText);
    config.reservedValue = 1000;
    config.maxNtpTimeouts = 10;
    config.engineLogLevel = 6;
    return config;
  }

  const airplay_server_callbacks& Table() { return *core.table; }

  PrivateAirPlayListenerEngine engine_{StandInEntryPoints()};
};

TEST_F(ListenerEngineTest, StartHandsTheConfigurationToTheCore) {
  ASSERT_EQ(engine_.Start(Config(), {}), kResultOk);
  EXPECT_EQ(core.name, "Zeph");
  EXPECT_FALSE(core.reservedText) << "an empty text is passed as absent";
  EXPECT_EQ(core.reservedValue, 1000);
  EXPECT_EQ(core.maxNtpTimeouts, 10);
  EXPECT_EQ(core.logLevel, 6);
  ASSERT_EQ(engine_.Start(Config("x"), {}), kResultOk);
  EXPECT_EQ(core.reservedText, std::optional<std::string>("x"));
  // Every slot is filled, the optional ones too.
  const auto* slots = reinterpret_cast<void* const*>(&Table());
  for (int i = 1; i < 25; ++i) EXPECT_NE(slots[i], nullptr) << "slot " << i;
}

TEST_F(ListenerEngineTest, QuestionsAlwaysGetAnAnswer) {
  ASSERT_EQ(engine_.Start(Config(), {}), kResultOk);
  const auto& table = Table();
  std::uint16_t width = 0, height = 0;
  std::uint8_t fps = 0;
  table.query_display(table.user_data, "dev", "m", &width, &height, &fps);
  EXPECT_EQ(width, 2560);
  EXPECT_EQ(height, 1440);
  EXPECT_EQ(fps, 30);
  width = 1920, height = 1080, fps = 60;
  table.query_display(table.user_data, "dev", "m", &width, &height, &fps);
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(fps, 60);
  table.query_display(table.user_data, "dev", "m", nullptr, &height, &fps);
  bool admit = true;
  table.request_admission(table.user_data, "dev", "m", "n", &admit);
  EXPECT_FALSE(admit) << "no listener member refuses";
  table.request_admission(table.user_data, "dev", "m", "n", nullptr);
}

TEST_F(ListenerEngineTest, ConvertersPassRecordsAndDropInvalidInput) {
  ListenerEngineCallbacks callbacks;
  std::vector<AudioPacketInput> audio;
  std::vector<VideoPacketInput> video;
  std::vector<std::string> ready;
  CapabilityRequest asked;
  AcceptedConnection accepted;
  bool onCoreThread = false;
  callbacks.audio_data = [&](const std::string&, const AudioPacketInput& p) { audio.push_back(p); };
  callbacks.video_data = [&](const std::string&, const VideoPacketInput& p) { video.push_back(p); };
  callbacks.session_ready = [&](const std::string& id) {
    ready.push_back(id);
    onCoreThread = CoreCallbackScope::IsActive();
  };
  callbacks.query_display = [&](const CapabilityRequest& r) {
    asked = r;
    return CapabilityResult{1280, 720, 24};
  };
  callbacks.request_admission = [&](const AcceptedConnection& c) {
    accepted = c;
    return true;
  };
  callbacks.connection_closed = [](const std::string&) { throw std::runtime_error("listener"); };
  ASSERT_EQ(engine_.Start(Config(), callbacks), kResultOk);
  const auto& table = Table();

  const std::uint8_t bytes[] = {0x8C, 1, 2};
  airplay_audio_frame audioFrame{bytes, 8, 3, 1, 11, 22, 33, 44};
  table.audio_data(table.user_data, "dev", &audioFrame);
  audioFrame.data_len = 0;
  table.audio_data(table.user_data, "dev", &audioFrame);
  table.audio_data(table.user_data, "dev", nullptr);
  ASSERT_EQ(audio.size(), 1u);
  EXPECT_EQ(audio[0].size, 3u);
  EXPECT_EQ(audio[0].compressionType, 8);
  EXPECT_EQ(audio[0].syncStatus, 1);
  EXPECT_EQ(audio[0].ntpTimeRemote, 22u);
  EXPECT_EQ(audio[0].rtpTime, 33u);
  EXPECT_EQ(audio[0].sequenceNumber, 44);

  airplay_video_frame videoFrame{1, 2, bytes, 3, 5, 6};
  table.video_data(table.user_data, "dev", &videoFrame);
  videoFrame.nal_count = 0;
  table.video_data(table.user_data, "dev", &videoFrame);
  ASSERT_EQ(video.size(), 1u);
  EXPECT_TRUE(video[0].isH265);
  EXPECT_EQ(video[0].nalCount, 2);
  EXPECT_EQ(video[0].data, bytes);

  table.session_ready(table.user_data, nullptr);
  EXPECT_EQ(ready, std::vector<std::string>{""}) << "a null text becomes empty";
  EXPECT_TRUE(onCoreThread);
  EXPECT_FALSE(CoreCallbackScope::IsActive());

  std::uint16_t width = 0, height = 1000;
  std::uint8_t fps = 50;
  table.query_display(table.user_data, "dev", "iPad", &width, &height, &fps);
  EXPECT_EQ(asked.defaultWidth, 2560);
  EXPECT_EQ(asked.defaultHeight, 1000);
  EXPECT_EQ(asked.defaultMaxFps, 50);
  EXPECT_EQ(asked.model, "iPad");
  EXPECT_EQ(width, 1280);
  bool admit = false;
  table.request_admission(table.user_data, "dev", "m", "Phone", &admit);
  EXPECT_TRUE(admit);
  EXPECT_EQ(accepted.name, "Phone");

  table.connection_closed(table.user_data, "dev");  // the listener's exception stays here
}

TEST_F(ListenerEngineTest, LogLevelsMapToTheLibraryLevels) {
  std::vector<int> levels;
  ListenerEngineCallbacks callbacks;
  callbacks.log = [&](zephcc_log_level_e level, const std::string&) {
    levels.push_back(static_cast<int>(level));
  };
  ASSERT_EQ(engine_.Start(Config(), callbacks), kResultOk);
  for (const int coreLevel : {2, 3, 4, 5, 6, 7, 8}) {
    Table().log(Table().user_data, coreLevel, "line");
  }
  EXPECT_EQ(levels, (std::vector<int>{3, 3, 2, 1, 1, 0, 0}));
}

TEST_F(ListenerEngineTest, AFailedStartReachesNothingAfterItsReport) {
  core.startResult = 0;
  std::vector<int> errors;
  int logLines = 0;
  ListenerEngineCallbacks callbacks;
  callbacks.report_error = [&](std::int32_t code) { errors.push_back(code); };
  callbacks.log = [&](zephcc_log_level_e, const std::string&) { ++logLines; };
  EXPECT_EQ(engine_.Start(Config(), callbacks), kResultIoError);
  EXPECT_EQ(errors, std::vector<int>{13}) << "the cause is reported during the start";
  Table().log(Table().user_data, 3, "late");
  Table().report_error(Table().user_data, 14);
  EXPECT_EQ(logLines, 0);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ListenerEngineTest, DisconnectAndStopReachTheCore) {
  engine_.DisconnectClient("");
  engine_.DisconnectClient("dev");
  EXPECT_EQ(core.disconnects, std::vector<std::string>{"dev"});
  int closed = 0;
  ListenerEngineCallbacks callbacks;
  callbacks.connection_closed = [&](const std::string&) { ++closed; };
  ASSERT_EQ(engine_.Start(Config(), callbacks), kResultOk);
  engine_.Stop();
  EXPECT_EQ(core.stops, 1);
  Table().connection_closed(Table().user_data, "dev");
  EXPECT_EQ(closed, 0) << "a stopped engine forwards nothing";
}

}  // namespace
}  // namespace zephcastlane::ios_airplay
