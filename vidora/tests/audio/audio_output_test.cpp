// Audio output back ends: the player layer over the null back end, the choice
// of back end, and the retry of create_player.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "audio/audio_output.h"
#include "audio/null_output.h"
#include "testsupport/child_process.h"
#include "testsupport/pulse_sandbox.h"

namespace vidora::audio {
namespace {

using namespace std::chrono_literals;

struct PullCounter {
  std::atomic<int> pulls{0};
  std::atomic<int> last_bytes{0};
  static void pull(void* user, uint8_t* destination, int32_t bytes) {
    auto* counter = static_cast<PullCounter*>(user);
    counter->pulls += 1;
    counter->last_bytes = bytes;
    std::memset(destination, 0x11, static_cast<size_t>(bytes));
  }
};

class NullBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setBackendChoice(BackendChoice::kNull);
    null_output::setSettings({48000, 2, false});
  }
};

TEST_F(NullBackendTest, SizesAndParameters) {
  PullCounter counter;
  APlayer* player = create_player(nullptr, 480, &PullCounter::pull, &counter);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(tableHoldsNullBackend());
  EXPECT_EQ(get_player_hw_size(player), 480 * 2 * 4);
  int32_t rate = 0;
  int32_t channels = 0;
  get_player_param(player, &rate, &channels);
  EXPECT_EQ(rate, 48000);
  EXPECT_EQ(channels, 2);
  release_player(player);

  null_output::setSettings({44100, 6, false});
  player = create_player("any device", 256, &PullCounter::pull, &counter);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(get_player_hw_size(player), 256 * 24);
  get_player_param(player, &rate, &channels);
  EXPECT_EQ(rate, 44100);
  EXPECT_EQ(channels, 6);
  release_player(player);
}

TEST_F(NullBackendTest, NullPlayersAreIgnored) {
  EXPECT_EQ(get_player_hw_size(nullptr), 0);
  int32_t rate = 7;
  int32_t channels = 9;
  get_player_param(nullptr, &rate, &channels);
  EXPECT_EQ(rate, 7);
  EXPECT_EQ(channels, 9);
  run_player(nullptr);
  paused_audio_player(nullptr, 1);
  clear_player(nullptr);
  release_player(nullptr);
}

TEST_F(NullBackendTest, PausedOutputGetsSilenceWithoutPulling) {
  PullCounter counter;
  APlayer* player = create_player(nullptr, 16, &PullCounter::pull, &counter);
  ASSERT_NE(player, nullptr);
  std::vector<uint8_t> buffer = null_output::pullOnce(player->backend_handle);
  EXPECT_EQ(counter.pulls, 1);
  EXPECT_EQ(buffer, std::vector<uint8_t>(128, 0x11));
  // The back end's own pause (the library never uses it) gives silence and no pull.
  player->ops.paused(player->backend_handle, 1);
  buffer = null_output::pullOnce(player->backend_handle);
  EXPECT_EQ(counter.pulls, 1);
  EXPECT_EQ(buffer, std::vector<uint8_t>(128, 0));
  // paused_audio_player always resumes, whatever it is given.
  paused_audio_player(player, 1);
  buffer = null_output::pullOnce(player->backend_handle);
  EXPECT_EQ(counter.pulls, 2);
  release_player(player);
}

// The null device pulls on its own thread at fixed deadlines: it keeps pulling, and it
// never runs ahead of real time (a loaded machine may only make it late, never early).
TEST_F(NullBackendTest, APacedOutputPullsInRealTime) {
  null_output::setSettings({48000, 2, true});
  PullCounter counter;
  const auto started = std::chrono::steady_clock::now();
  APlayer* player = create_player(nullptr, 480, &PullCounter::pull, &counter);  // 10 ms a pull
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(zeph::testing::waitUntil([&] { return counter.pulls.load() >= 10; }, 5s));
  const int pulls = counter.pulls.load();
  const auto elapsed = std::chrono::steady_clock::now() - started;
  release_player(player);
  EXPECT_LE(pulls, elapsed / 10ms + 1) << "one pull at the start, then one per 10 ms";
  EXPECT_EQ(counter.last_bytes, 3840);
}

TEST(BackendChoice, NullWhenNoSoundServerAnswers) {
  zeph::testing::pointAtNoSoundServer();
  setBackendChoice(BackendChoice::kAutomatic);
  null_output::setSettings({48000, 2, false});
  PullCounter counter;
  APlayer* player = create_player(nullptr, 480, &PullCounter::pull, &counter);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(tableHoldsNullBackend());
  release_player(player);
}

TEST(BackendChoice, PulseAudioWithoutAServerGivesNoPlayerAfterTwoQuickAttempts) {
  zeph::testing::pointAtNoSoundServer();
  setBackendChoice(BackendChoice::kPulseAudio);
  PullCounter counter;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(create_player(nullptr, 480, &PullCounter::pull, &counter), nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 900ms) << "no sleep after a failed create";
}

// A back end whose start always fails: create_player releases each handle, waits a second
// before its second attempt and reports failure.
std::atomic<int> g_created{0};
std::atomic<int> g_released{0};
int g_handle = 0;
void noInit() {}
void* createAlways(const char*, int32_t, AudioPullCallback, void*) {
  g_created += 1;
  return &g_handle;
}
void releaseCounted(void*) { g_released += 1; }
int32_t runFails(void*) { return -2; }
void pausedNothing(void*, int32_t) {}
void clearNothing(void*) {}
int32_t hwSize(void*) { return 64; }
void params(void*, int32_t* rate, int32_t* channels) {
  *rate = 48000;
  *channels = 2;
}

TEST(BackendChoice, AStartThatFailsTwiceGivesNoPlayer) {
  setCustomBackend({noInit, noInit, createAlways, releaseCounted, runFails, pausedNothing,
                    clearNothing, hwSize, params});
  PullCounter counter;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(create_player(nullptr, 480, &PullCounter::pull, &counter), nullptr);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 1s);
  EXPECT_EQ(g_created, 2);
  EXPECT_EQ(g_released, 2) << "nothing left allocated";
}

TEST(BackendChoice, SetAudioDriverOnlyRecords) {
  SetAudioDriver(2);
  EXPECT_EQ(audioDriver(), 2);
}

}  // namespace
}  // namespace vidora::audio
