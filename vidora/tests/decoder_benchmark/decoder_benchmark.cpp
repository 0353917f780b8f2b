// Push-decode throughput and packet-to-grabbable latency of the decoder on
// 1080p H.264 and HEVC, beside FFmpeg decoding the same streams in the same run:
//   - the ffmpeg program with the decoder's low-delay settings (-flags low_delay, threads
//     chosen by FFmpeg) and with its defaults (frame threads);
//   - a bare libavcodec send/receive loop with the decoder's settings on the calling thread,
//     for the latency that the library's own queue and threads add.
// At the end it prints the ratios for the README's performance section.
//
// Streams are made at start with ffmpeg (testsrc2 with noise, 1920x1080, 30 fps, no
// B-frames, zerolatency tuning, 8 Mbit/s), the way a casting device sends them.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "stream_fixtures.h"
#include "testsupport/loopback_services.h"
#include "vidora/vidora_decoder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using vidora::testing::EncodedStream;
using vidora::testing::StreamSpec;

constexpr int kFrames = 240;

struct Fixture {
  zeph::testing::TemporaryFolder folder;
  std::map<std::string, EncodedStream> streams;  // "h264", "hevc"
};
Fixture* g_fixture = nullptr;

// Frames per second of each measurement, for the ratio table at the end.
std::map<std::string, double> g_fps;
std::map<std::string, double> g_latency_us;

StreamSpec spec1080p(const std::string& codec) {
  StreamSpec spec = vidora::testing::videoSpec("bench_" + codec, codec, "yuv420p", 0, kFrames);
  spec.width = 1920;
  spec.height = 1080;
  spec.extra_encoder_args = {"-vf", "noise=alls=12:allf=t", "-tune", "zerolatency", "-b:v", "8M",
                             "-preset", codec == "h264" ? "veryfast" : "ultrafast"};
  return spec;
}

const EncodedStream& streamFor(const benchmark::State& state) {
  return g_fixture->streams.at(state.range(0) == 0 ? "h264" : "hevc");
}
std::string codecName(const benchmark::State& state) { return state.range(0) == 0 ? "h264" : "hevc"; }

LM_Decoder* openDecoder(const EncodedStream& stream) {
  LM_Decoder* decoder = Decoder_Create();
  LM_DecoderStreamParams params{};
  params.codecID = stream.codec_id;
  if (Decoder_OpenStream(decoder, &params) != 0) {
    Decoder_Release(decoder);
    return nullptr;
  }
  return decoder;
}

// Our decoder: push every packet as fast as the queue takes them while one host thread
// grabs and releases; the time ends when the last frame has been grabbed.
void BM_PushDecodeThroughput(benchmark::State& state) {
  const EncodedStream& stream = streamFor(state);
  int64_t frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    LM_Decoder* decoder = openDecoder(stream);
    if (decoder == nullptr) {
      state.SkipWithError("open failed");
      return;
    }
    std::atomic<int64_t> grabbed{0};
    std::atomic<bool> ended{false};
    const auto started = Clock::now();
    std::thread host([&] {
      while (!ended) {
        LM_DecoderFrame* frame = nullptr;
        const int result = Decoder_TryGrabFrame(decoder, 0, &frame, nullptr);
        if (result == 1) {
          Decoder_FrameRelease(&frame);
          grabbed += 1;
        } else if (result == 2) {
          ended = true;
        } else {
          std::this_thread::yield();
        }
      }
    });
    for (const auto& packet : stream.packets) {
      while (Decoder_SendPacket(decoder, packet.data(), static_cast<int32_t>(packet.size())) ==
             AVERROR(EAGAIN)) {
        std::this_thread::yield();
      }
    }
    Decoder_SendEndOfStream(decoder);
    host.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    frames += grabbed.load();
    Decoder_Release(decoder);
  }
  state.counters["frames_grabbed"] = benchmark::Counter(
      static_cast<double>(frames) / static_cast<double>(state.iterations()));
  state.counters["fps"] = static_cast<double>(frames) / seconds;
  g_fps["vidora_push_" + codecName(state)] = static_cast<double>(frames) / seconds;
}

// Our decoder, one packet at a time: from Decoder_SendPacket until Decoder_TryGrabFrame
// hands out that packet's frame (the streams have no B-frames).
void BM_PacketToGrabbableLatency(benchmark::State& state) {
  const EncodedStream& stream = streamFor(state);
  std::vector<double> latencies;
  for (auto _ : state) {
    LM_Decoder* decoder = openDecoder(stream);
    if (decoder == nullptr) {
      state.SkipWithError("open failed");
      return;
    }
    double total = 0;
    int measured = 0;
    for (const auto& packet : stream.packets) {
      const auto sent = Clock::now();
      Decoder_SendPacket(decoder, packet.data(), static_cast<int32_t>(packet.size()));
      LM_DecoderFrame* frame = nullptr;
      const auto give_up = sent + std::chrono::seconds(2);
      while (Decoder_TryGrabFrame(decoder, 0, &frame, nullptr) != 1 && Clock::now() < give_up) {
      }
      if (frame == nullptr) continue;  // the codec held it back
      const double latency = std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
      Decoder_FrameRelease(&frame);
      latencies.push_back(latency);
      total += latency;
      ++measured;
    }
    state.SetIterationTime(total / 1e6 / std::max(measured, 1));
    Decoder_Release(decoder);
  }
  std::sort(latencies.begin(), latencies.end());
  const double mean = std::accumulate(latencies.begin(), latencies.end(), 0.0) / latencies.size();
  state.counters["mean_us"] = mean;
  state.counters["p50_us"] = latencies[latencies.size() / 2];
  state.counters["p99_us"] = latencies[latencies.size() * 99 / 100];
  g_latency_us["vidora_push_" + codecName(state)] = mean;
}

// A bare libavcodec loop with the same settings, on this thread: the floor for the latency.
void BM_AvcodecLowDelayLatency(benchmark::State& state) {
  const EncodedStream& stream = streamFor(state);
  std::vector<double> latencies;
  const AVCodec* codec =
      avcodec_find_decoder(stream.codec_id == 1 ? AV_CODEC_ID_H264 : AV_CODEC_ID_HEVC);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  for (auto _ : state) {
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    context->thread_count = 0;
    avcodec_open2(context, codec, nullptr);
    double total = 0;
    int measured = 0;
    for (const auto& bytes : stream.packets) {
      const auto sent = Clock::now();
      av_new_packet(packet, static_cast<int>(bytes.size()));
      std::copy(bytes.begin(), bytes.end(), packet->data);
      avcodec_send_packet(context, packet);
      av_packet_unref(packet);
      if (avcodec_receive_frame(context, frame) == 0) {
        const double latency = std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
        latencies.push_back(latency);
        total += latency;
        ++measured;
        av_frame_unref(frame);
      }
    }
    state.SetIterationTime(total / 1e6 / std::max(measured, 1));
    avcodec_free_context(&context);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  std::sort(latencies.begin(), latencies.end());
  const double mean = std::accumulate(latencies.begin(), latencies.end(), 0.0) / latencies.size();
  state.counters["mean_us"] = mean;
  state.counters["p50_us"] = latencies[latencies.size() / 2];
  state.counters["p99_us"] = latencies[latencies.size() * 99 / 100];
  g_latency_us["avcodec_lowdelay_" + codecName(state)] = mean;
}

// Runs a program to its end, its output into `log`; the wall time in seconds, or nullopt.
std::optional<double> runTimed(const std::vector<std::string>& argv, const std::string& log) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const auto started = Clock::now();
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  waitpid(pid, &status, 0);
  const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return elapsed;
}

// `ffmpeg -benchmark` prints "bench: ... rtime=1.234s": the decoding loop alone, without
// the program's start and the probing of the input.
std::optional<double> benchRealTime(const std::string& log) {
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::smatch match;
  if (!std::regex_search(text, match, std::regex("rtime=([0-9.]+)s"))) return std::nullopt;
  return std::stod(match[1]);
}

void runFfmpeg(benchmark::State& state, bool low_delay) {
  const EncodedStream& stream = streamFor(state);
  const std::string log = (g_fixture->folder.path() / "ffmpeg.log").string();
  std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-hide_banner", "-benchmark"};
  if (low_delay) argv.insert(argv.end(), {"-flags", "low_delay"});
  argv.insert(argv.end(), {"-f", stream.spec.codec, "-i", stream.path.string(), "-f", "null", "-"});
  double loop_seconds = 0;
  double wall_seconds = 0;
  for (auto _ : state) {
    const auto wall = runTimed(argv, log);
    const auto loop = benchRealTime(log);
    if (!wall || !loop) {
      state.SkipWithError("ffmpeg failed");
      return;
    }
    state.SetIterationTime(*loop);
    loop_seconds += *loop;
    wall_seconds += *wall;
  }
  const double frames = static_cast<double>(stream.packets.size()) * state.iterations();
  state.counters["fps"] = frames / loop_seconds;
  state.counters["fps_with_start"] = frames / wall_seconds;
  g_fps[std::string(low_delay ? "ffmpeg_lowdelay_" : "ffmpeg_defaults_") + codecName(state)] =
      frames / loop_seconds;
}

void BM_FfmpegLowDelay(benchmark::State& state) { runFfmpeg(state, true); }
void BM_FfmpegDefaults(benchmark::State& state) { runFfmpeg(state, false); }

void codecs(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("codec_0h264_1hevc")->Arg(0)->Arg(1);
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_PushDecodeThroughput)->Apply(codecs);
BENCHMARK(BM_FfmpegLowDelay)->Apply(codecs);
BENCHMARK(BM_FfmpegDefaults)->Apply(codecs);
BENCHMARK(BM_PacketToGrabbableLatency)->Apply(codecs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AvcodecLowDelayLatency)->Apply(codecs)->Unit(benchmark::kMicrosecond);

void printRatios() {
  std::printf("\nPush decode against ffmpeg, %d frames 1920x1080 (throughput ratio, higher is faster):\n",
              kFrames);
  for (const char* codec : {"h264", "hevc"}) {
    const std::string c = codec;
    const double ours = g_fps["vidora_push_" + c];
    const double low = g_fps["ffmpeg_lowdelay_" + c];
    const double defaults = g_fps["ffmpeg_defaults_" + c];
    std::printf("  %-5s vidora %7.1f fps | ffmpeg low-delay %7.1f fps (ratio %.2f) | "
                "ffmpeg defaults %7.1f fps (ratio %.2f)\n",
                codec, ours, low, low > 0 ? ours / low : 0.0, defaults,
                defaults > 0 ? ours / defaults : 0.0);
    const double latency = g_latency_us["vidora_push_" + c];
    const double floor = g_latency_us["avcodec_lowdelay_" + c];
    std::printf("  %-5s packet-to-grabbable %.0f us | bare libavcodec low-delay %.0f us (ratio %.2f)\n",
                codec, latency, floor, floor > 0 ? latency / floor : 0.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Fixture fixture;
  for (const char* codec : {"h264", "hevc"}) {
    std::string why;
    auto stream = vidora::testing::encodeStream(fixture.folder.path(), spec1080p(codec), &why);
    if (!stream) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return 1;
    }
    fixture.streams.emplace(codec, std::move(*stream));
  }
  g_fixture = &fixture;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printRatios();
  g_fixture = nullptr;
  return 0;
}
