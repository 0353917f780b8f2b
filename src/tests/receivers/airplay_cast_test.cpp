// An AirPlay cast end to end: scripted senders cast a four-colour clip and a 1 kHz tone in
// Apple Lossless through the real cast connection library, the wired cast manager's route
// and its adapters into AirPlay receivers. The device's renderer shows the four colours, the
// sound server's sink plays 1 kHz, and TEARDOWN releases each receiver with its process.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>

#include "alac_frames.h"
#include "av/av_media_process.h"
#include "av/av_media_render.h"
#include "av/av_media_render_host.h"
#include "mgr/media/media_manager.h"
#include "mgr/wired_cast_screen_maneger.h"
#include "network/receiver_ios_wireless/receiver_ios_wireless.h"
#include "render_fixture.h"
#include "tests/airplay_core/scripted_sender.h"
#include "gpu_environment.h"
#include "testsupport/captured_run.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "testsupport/pulse_sandbox.h"
#include "user/current_user.h"

namespace {

using namespace std::chrono_literals;
using castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter;
using zeph::testing::allowed;
namespace airplay_testing = zephcastlane::airplay_core::testing;

constexpr int kClipSeconds = 4;
constexpr int kFps = 10;

template <typename Condition>
bool spinUntil(Condition condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + allowed(limit);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

WiredCastScreenManeger::Environment castEnvironment() {
  WiredCastScreenManeger::Environment environment;
  environment.computerName = [] { return QStringLiteral("Zeph cast test"); };
  environment.preventSleepSetting = [] { return false; };
  environment.castingAllowed = [] { return true; };
  environment.deviceClarityLevel = [](const QString&) { return 2; };
  environment.deviceFpsLevel = [](const QString&) { return 1; };
  return environment;
}

// The TCP ports this process listens on.
std::set<int> listeningPorts() {
  std::set<int> ports;
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    if (state == "0A") ports.insert(std::stoi(local.substr(local.find(':') + 1), nullptr, 16));
  }
  return ports;
}

// The receiver's RTSP port: the one of the new ports that answers /info.
int rtspPort(const std::set<int>& ports) {
  for (int port : ports) {
    const zeph::testing::CapturedRun probe = zeph::testing::runCaptured(
        {"python3", "-c",
         "import socket,sys;s=socket.create_connection(('127.0.0.1',int(sys.argv[1])),2);"
         "s.sendall(b'GET /info RTSP/1.0\\r\\nCSeq: 1\\r\\n\\r\\n');"
         "print(s.recv(16).decode(errors='replace'))",
         std::to_string(port)});
    if (probe.status == 0 && probe.out.rfind("RTSP/1.0", 0) == 0) return port;
  }
  return 0;
}

// The tone's frequency in the longest unbroken loud stretch of a mono recording (a loaded
// machine may leave holes in the sink's stream), from its rising crossings; 0 without a
// stretch of at least a fifth of a second.
double toneFrequency(const std::vector<std::int16_t>& samples, int rate) {
  const std::size_t window = static_cast<std::size_t>(rate / 100);
  std::size_t bestStart = 0, bestLength = 0, runStart = 0, runLength = 0;
  for (std::size_t at = 0; at + window <= samples.size(); at += window) {
    int peak = 0;
    for (std::size_t i = at; i < at + window; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    if (peak < 2000) {
      runLength = 0;
      continue;
    }
    if (runLength == 0) runStart = at;
    runLength += window;
    if (runLength > bestLength) bestStart = runStart, bestLength = runLength;
  }
  if (bestLength < static_cast<std::size_t>(rate / 5)) return 0;
  // Rising crossings, with hysteresis against small ripples.
  std::vector<std::size_t> rising;
  bool positive = samples[bestStart] >= 0;
  for (std::size_t i = bestStart; i < bestStart + bestLength; ++i) {
    if (positive && samples[i] < -500) positive = false;
    if (!positive && samples[i] > 500) positive = true, rising.push_back(i);
  }
  // The median span of ten periods: a glitch of the sink's stream moves a few spans, not it.
  constexpr std::size_t kPeriods = 10;
  if (rising.size() <= kPeriods) return 0;
  std::vector<std::size_t> spans;
  for (std::size_t i = kPeriods; i < rising.size(); ++i) spans.push_back(rising[i] - rising[i - kPeriods]);
  std::nth_element(spans.begin(), spans.begin() + static_cast<long>(spans.size() / 2), spans.end());
  return static_cast<double>(rate) * kPeriods / static_cast<double>(spans[spans.size() / 2]);
}

class AirPlayCastTest : public render_test::RenderHostTest {};

TEST_F(AirPlayCastTest, TwoSendersCastPictureAndSoundUntilTeardown) {
  std::string why;
  auto avahi = zeph::testing::AvahiSandbox::start(&why);
  if (!avahi) GTEST_SKIP() << why;
  auto pulse = zeph::testing::PulseSandbox::start("sink_name=cast_sink rate=48000 channels=2", &why);
  ASSERT_TRUE(pulse) << why;
  ::setenv("AVAHI_COMPAT_NOWARN", "1", 1);
  zeph::testing::TemporaryFolder folder;
  ::setenv("XDG_STATE_HOME", (folder.path() / "state").c_str(), 1);
  CastScreen::registerCastScreenMetaTypes();
  ASSERT_EQ(zephcc_testing_set_fairplay(&airplay_testing::ScriptedSenderFairPlay()), ZEPHCC_RESULT_OK);
  setCurrentUser(User(QStringLiteral("user-1"), QStringLiteral("token"), QString()));

  // The clip: 1280 x 720 in four colour quadrants; the tone: 1 kHz in Apple Lossless frames.
  const render_test::EncodedClip clip = render_test::encodeQuadrantClip(
      folder.path(), "libx264", "yuv420p", 1280, 720, kClipSeconds * kFps);
  if (clip.stream.isEmpty()) GTEST_SKIP() << clip.why;
  const auto sample = folder.path() / "clip.h264";
  std::ofstream(sample, std::ios::binary).write(clip.stream.constData(), clip.stream.size());
  // Both senders play 1 kHz, the second one a quarter as loud: whatever their phases, the
  // sink's sum stays a loud 1 kHz tone.
  const auto writeTone = [&](const std::filesystem::path& path, int amplitude) {
    const int frames = kClipSeconds * 44100 / 352;
    const std::vector<std::int16_t> tone = receiver_test::stereoTone(1000, frames * 352, amplitude);
    std::ofstream out(path, std::ios::binary);
    for (int frame = 0; frame < frames; ++frame) {
      const QByteArray bytes = receiver_test::encodeAlacFrame(tone.data() + frame * 704, 352);
      if (bytes.isEmpty()) return false;
      const char length[2] = {static_cast<char>(bytes.size() >> 8), static_cast<char>(bytes.size() & 0xFF)};
      out.write(length, 2).write(bytes.constData(), bytes.size());
    }
    return true;
  };
  const std::filesystem::path tones[2] = {folder.path() / "loud.alac", folder.path() / "soft.alac"};
  ASSERT_TRUE(writeTone(tones[0], 12000));
  ASSERT_TRUE(writeTone(tones[1], 3000));

  // The route's sessions reach the media manager's AirPlay entry, whose starter is the
  // program's own and also notes each receiver for the test.
  std::vector<QPointer<ReceiverIOSWireless>> receivers;
  MediaManager* mediaManager = MediaManager::getInstance();
  MediaManager::RouteReceiverStarters starters = MediaManager::routeReceivers();
  starters.airPlay = [&](CastlaneSdkIosAirPlayReceiverSessionAdapter* adapter,
                         const CastScreen::TargetDevice& device) {
    auto* receiver = new ReceiverIOSWireless;
    if (!receiver->init(adapter, device)) {
      receiver->onFinished();
      return false;
    }
    receivers.emplace_back(receiver);
    return true;
  };
  mediaManager->setRouteReceiverStarters(starters);
  WiredCastScreenManeger manager(castEnvironment());
  manager.setAirPlayReceiverEntry([mediaManager](CastlaneSdkIosAirPlayReceiverSessionAdapter* adapter,
                                                 const CastScreen::TargetDevice& device) {
    return mediaManager->ios_airplay_sdk_session_started(adapter, device);
  });
  const std::set<int> before = listeningPorts();
  manager.startIosAirPlaySdkRoute();
  ASSERT_TRUE(manager.airPlayAdapter()->isStarted());
  std::set<int> opened;
  for (int port : listeningPorts()) {
    if (before.count(port) == 0) opened.insert(port);
  }
  const int port = rtspPort(opened);
  ASSERT_GT(port, 0) << "the receiver does not listen";

  const std::string recording = (folder.path() / "sink.raw").string();
  auto recorder = pulse->startTool({"parec", "--device=cast_sink.monitor", "--raw", "--format=s16le",
                                    "--rate=48000", "--channels=1", "--latency-msec=20", recording});
  ASSERT_TRUE(recorder);

  struct Sender {
    std::optional<int> status;
    std::future<std::string> output;
  };
  Sender senders[2];
  const char* ids[2] = {"AA:BB:CC:00:00:01", "AA:BB:CC:00:00:02"};
  for (int i = 0; i < 2; ++i) {
    senders[i].output = std::async(std::launch::async, [&, i] {
      return airplay_testing::RunScriptedSender(
          {"python3", AIRPLAY_SENDER_SCRIPT, "--cast", std::to_string(port), sample.string(),
           tones[i].string(), ids[i], "Cast Sender " + std::to_string(i + 1), std::to_string(kFps)},
          folder.path() / ("sender" + std::to_string(i) + ".log"), &senders[i].status);
    });
  }

  // Both devices show the clip: an output target on each renderer reads the four colours at
  // the quadrant centres.
  ASSERT_TRUE(spinUntil([&] { return receivers.size() == 2; }, 30s)) << receivers.size();
  for (const QPointer<ReceiverIOSWireless>& receiver : receivers) {
    ASSERT_TRUE(receiver);
    ASSERT_TRUE(spinUntil([&] { return receiver && receiver->mediaProcess()->render() != nullptr; }, 10s));
    AVMediaRender* render = receiver->mediaProcess()->render();
    AVMediaRenderOutputTargetParams params;
    params.width = 320;
    params.height = 180;
    unsigned long long handle = 0;
    QString text;
    AVMediaError error = 0;
    ASSERT_TRUE(render->createOutputTarget(params, &handle, &text, &error)) << text.toStdString();
    bool quadrants = false;
    QString seen;
    ASSERT_TRUE(spinUntil(
        [&] {
          if (!receiver) return false;  // the cast ended before its picture was seen
          receiver->renderHost()->postDrawFrame();
          std::shared_ptr<AVMediaRenderOutputFrameRequest> request;
          if (!render->acquireOutputFrameAsync(handle, &request, &error)) return false;
          if (request->wait() != AVMediaRenderOutputFrameRequestDone) return false;
          GraphicsFrame frame = request->frame;
          // The clip is encoded with ffmpeg's default colour description, the route draws
          // AirPlay's: the colours stay apart, a little off their pure values.
          constexpr int kTolerance = 64;
          quadrants =
              render_test::near(render_test::pixelAt(frame, 0.25, 0.25), render_test::kRed, kTolerance) &&
              render_test::near(render_test::pixelAt(frame, 0.75, 0.25), render_test::kGreen, kTolerance) &&
              render_test::near(render_test::pixelAt(frame, 0.25, 0.75), render_test::kBlue, kTolerance) &&
              render_test::near(render_test::pixelAt(frame, 0.75, 0.75), render_test::kWhite, kTolerance);
          seen.clear();
          for (auto [x, y] : {std::pair{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}}) {
            seen += render_test::pixelAt(frame, x, y).name() + QLatin1Char(' ');
          }
          std::shared_ptr<AVMediaRenderOutputFrameRequest> released;
          render->releaseOutputFrameAsync(handle, &frame, &released, &error);
          if (released) released->wait();
          return quadrants;
        },
        20s))
        << "colours at the quadrant centres: " << seen.toStdString();
    EXPECT_TRUE(render->destroyOutputTarget(handle, &error));
  }

  for (Sender& sender : senders) {
    ASSERT_TRUE(spinUntil([&] { return sender.output.wait_for(0s) == std::future_status::ready; }, 60s));
    const std::string output = sender.output.get();
    EXPECT_EQ(sender.status, std::optional<int>(0)) << output;
  }
  // TEARDOWN ends each session: the receiver closes, its process and window go with it, it
  // leaves the media manager's registry and is deleted.
  ASSERT_TRUE(spinUntil(
      [&] {
        return std::all_of(receivers.begin(), receivers.end(),
                           [](const QPointer<ReceiverIOSWireless>& r) { return r.isNull(); });
      },
      30s));
  EXPECT_TRUE(mediaManager->activeMediaSessionInfos().isEmpty());
  EXPECT_FALSE(mediaManager->hasAnyCastContainerWindow());
  recorder->stop();

  std::ifstream in(recording, std::ios::binary);
  std::vector<std::int16_t> samples;
  std::int16_t sample16 = 0;
  while (in.read(reinterpret_cast<char*>(&sample16), 2)) samples.push_back(sample16);
  const double frequency = toneFrequency(samples, 48000);
  EXPECT_NEAR(frequency, 1000.0, 30.0) << samples.size() << " samples recorded\n" << pulse->log();

  manager.stop();
  mediaManager->setRouteReceiverStarters(MediaManager::routeReceivers());
  zephcc_testing_set_fairplay(nullptr);
  setCurrentUser(User{});
}

}  // namespace
