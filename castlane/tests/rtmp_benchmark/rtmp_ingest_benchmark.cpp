// Publishes one clip from 1, 4 and 8 ffmpeg publishers at once (as fast as they can send)
// through libCastlane's exports, and in the same run lets as many ffmpeg processes demux the
// same file (-c copy -f null -). Reports the time from each publisher's start to its first
// media packet, and the media throughput, beside ffmpeg's own.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "rtmp/rtmp_clip.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "zephcc/zephcc.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr uint32_t kFactServiceReady = 1;
constexpr uint32_t kFactCodeIssued = 5;
constexpr uint32_t kFactSessionClosed = 8;
constexpr uint32_t kFactMediaPacket = 10;

// What the service reports, per publish code.
struct Collector {
  std::mutex mutex;
  std::condition_variable changed;
  std::string code;  // the current one-time code
  int port = 0;
  std::map<std::string, Clock::time_point> firstPacket;  // by publish code
  std::map<std::string, std::string> codeOfSession;
  uint64_t bytes = 0;
  uint64_t packets = 0;
  size_t closed = 0;

  static void OnEvent(zephcc_service_t*, const zephcc_event_t* event, void* user) {
    auto* self = static_cast<Collector*>(user);
    if (event->route != ZEPHCC_ROUTE_RTMP) return;
    const auto now = Clock::now();
    std::lock_guard<std::mutex> lock(self->mutex);
    switch (event->rtmp.fact_kind) {
      case kFactServiceReady:
      case kFactCodeIssued:
        self->code = event->rtmp.code_text != nullptr ? event->rtmp.code_text : "";
        if (event->rtmp.bound_port != 0) self->port = static_cast<int>(event->rtmp.bound_port);
        break;
      case kFactMediaPacket: {
        const std::string code = event->peer_key != nullptr ? event->peer_key : "";
        self->firstPacket.emplace(code, now);
        self->bytes += event->rtmp.packet.data_size;
        ++self->packets;
        break;
      }
      case kFactSessionClosed:
        ++self->closed;
        break;
      default:
        break;
    }
    self->changed.notify_all();
  }
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Row {
  int publishers;
  double firstPacketMs;
  double ingestSeconds;
  double ffmpegSeconds;
  double megabytesPerSecond;
};

Row RunPublishers(Collector& collector, int port, const std::string& clip, int count) {
  {
    std::lock_guard<std::mutex> lock(collector.mutex);
    collector.firstPacket.clear();
    collector.bytes = 0;
    collector.packets = 0;
    collector.closed = 0;
  }
  std::vector<zeph::testing::ChildProcess> publishers;
  std::map<std::string, Clock::time_point> started;
  const auto begin = Clock::now();
  for (int i = 0; i < count; ++i) {
    std::string code;
    {
      std::unique_lock<std::mutex> lock(collector.mutex);
      collector.changed.wait_for(lock, 10s, [&] { return !collector.code.empty() && !started.count(collector.code); });
      code = collector.code;
    }
    started[code] = Clock::now();
    auto publisher = rtmp_test::Publish(port, code, false, "/dev/null", clip);
    if (publisher) publishers.push_back(std::move(*publisher));
    // The next code comes with this admission.
    std::unique_lock<std::mutex> lock(collector.mutex);
    collector.changed.wait_for(lock, 10s, [&] { return collector.code != code; });
  }
  for (auto& publisher : publishers) publisher.waitForExit(120s);
  {
    std::unique_lock<std::mutex> lock(collector.mutex);
    collector.changed.wait_for(lock, 30s, [&] { return collector.closed >= static_cast<size_t>(count); });
  }
  const double ingest = Seconds(Clock::now() - begin);

  double firstPacketMs = 0;
  uint64_t bytes = 0;
  {
    std::lock_guard<std::mutex> lock(collector.mutex);
    for (const auto& [code, at] : started) {
      auto found = collector.firstPacket.find(code);
      if (found != collector.firstPacket.end()) firstPacketMs += Seconds(found->second - at) * 1000.0;
    }
    firstPacketMs /= count;
    bytes = collector.bytes;
  }

  // The same number of ffmpeg processes demuxing the file to nowhere.
  const auto ffmpegBegin = Clock::now();
  std::vector<zeph::testing::ChildProcess> demuxers;
  for (int i = 0; i < count; ++i) {
    auto demuxer = zeph::testing::ChildProcess::start(
        {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-i", clip, "-c", "copy", "-f", "null", "-"},
        "/dev/null");
    if (demuxer) demuxers.push_back(std::move(*demuxer));
  }
  for (auto& demuxer : demuxers) demuxer.waitForExit(120s);
  const double ffmpeg = Seconds(Clock::now() - ffmpegBegin);
  return Row{count, firstPacketMs, ingest, ffmpeg, bytes / 1e6 / ingest};
}

}  // namespace

int main() {
  zeph::testing::TemporaryFolder folder;
  const std::string clip = rtmp_test::MakeClip(folder.path().string(), 20, "1280x720", true);
  std::printf("clip: 20 s of 1280x720 H.264 with moving noise (25 fps, B-frames) and 44.1 kHz AAC, %.1f MB\n",
              static_cast<double>(std::filesystem::file_size(clip)) / 1e6);

  zephcc_service_config_t serviceConfig{};
  serviceConfig.size = sizeof(serviceConfig);
  zephcc_service_t* service = nullptr;
  if (zephcc_service_create(&serviceConfig, &service) != ZEPHCC_RESULT_OK) return 1;
  Collector collector;
  zephcc_service_callbacks_t callbacks{};
  callbacks.size = sizeof(callbacks);
  callbacks.on_event = &Collector::OnEvent;
  callbacks.user_data = &collector;
  zephcc_service_set_callbacks(service, &callbacks);
  zephcc_service_start(service);
  zephcc_rtmp_service_config_t rtmp{};
  rtmp.size = sizeof(rtmp);
  if (zephcc_service_rtmp_start(service, &rtmp) != ZEPHCC_RESULT_OK) return 1;
  int port = 0;
  {
    std::unique_lock<std::mutex> lock(collector.mutex);
    collector.changed.wait_for(lock, 10s, [&] { return !collector.code.empty(); });
    port = collector.port;
  }
  std::printf("RTMP port %d\n\n", port);
  std::printf("| publishers | publish to first packet (ms) | ingest wall time (s) | ffmpeg -c copy -f null wall time (s) | "
              "ingest / ffmpeg | media MB/s through the ingest |\n|---|---|---|---|---|---|\n");
  for (const int count : {1, 4, 8}) {
    const Row row = RunPublishers(collector, port, clip, count);
    std::printf("| %d | %.1f | %.2f | %.2f | %.2f | %.1f |\n", row.publishers, row.firstPacketMs, row.ingestSeconds,
                row.ffmpegSeconds, row.ingestSeconds / row.ffmpegSeconds, row.megabytesPerSecond);
    std::fflush(stdout);
  }
  zephcc_service_rtmp_stop(service);
  zephcc_service_release(service);
  return 0;
}
