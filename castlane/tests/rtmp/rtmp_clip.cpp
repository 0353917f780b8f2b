#include "rtmp/rtmp_clip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <filesystem>
#include <memory>

namespace rtmp_test {
namespace {

void AppendNal(std::vector<uint8_t>& out, const uint8_t* nal, size_t size) {
  static const uint8_t kStartCode[4] = {0, 0, 0, 1};
  out.insert(out.end(), kStartCode, kStartCode + 4);
  out.insert(out.end(), nal, nal + size);
}

// The SPS and PPS of an avcC record, in Annex-B form.
std::vector<uint8_t> ParameterSets(const uint8_t* record, size_t size) {
  std::vector<uint8_t> out;
  if (size < 6) return out;
  size_t pos = 5;
  for (int group = 0; group < 2 && pos < size; ++group) {
    const unsigned count = group == 0 ? (record[pos] & 0x1F) : record[pos];
    ++pos;
    for (unsigned i = 0; i < count && pos + 2 <= size; ++i) {
      const size_t length = static_cast<size_t>(record[pos] << 8 | record[pos + 1]);
      pos += 2;
      AppendNal(out, record + pos, length);
      pos += length;
    }
  }
  return out;
}

ExpectedClip Demux(const std::string& path) {
  ExpectedClip clip;
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) != 0) return clip;
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> format(raw, [](AVFormatContext* f) {
    avformat_close_input(&f);
  });
  if (avformat_find_stream_info(format.get(), nullptr) < 0) return clip;
  std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
  std::vector<uint8_t> pending;
  bool first = true;
  while (av_read_frame(format.get(), packet.get()) >= 0) {
    const AVStream* stream = format->streams[packet->stream_index];
    ExpectedFrame frame;
    frame.dts = static_cast<uint64_t>(av_rescale_q(packet->dts, stream->time_base, AVRational{1, 1000}));
    frame.pts = static_cast<uint64_t>(av_rescale_q(packet->pts, stream->time_base, AVRational{1, 1000}));
    frame.key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      if (first) {
        frame.data = ParameterSets(stream->codecpar->extradata, stream->codecpar->extradata_size);
        first = false;
      }
      size_t pos = 0;
      const size_t size = static_cast<size_t>(packet->size);
      while (pos + 4 <= size) {
        const size_t length = static_cast<size_t>(packet->data[pos]) << 24 | packet->data[pos + 1] << 16 |
                              packet->data[pos + 2] << 8 | packet->data[pos + 3];
        pos += 4;
        if (length > size - pos) break;
        AppendNal(frame.data, packet->data + pos, length);
        pos += length;
      }
      clip.video.push_back(std::move(frame));
    } else if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
      frame.data.assign(packet->data, packet->data + packet->size);
      clip.audio.push_back(std::move(frame));
    }
    av_packet_unref(packet.get());
  }
  return clip;
}

}  // namespace

std::string MakeClip(const std::string& folder, int seconds, const std::string& size, bool noisy) {
  const std::string clip = folder + "/clip-" + size + "-" + std::to_string(seconds) + "s.flv";
  const std::string source = "testsrc=size=" + size + ":rate=25" + (noisy ? ",noise=alls=24:allf=t" : "");
  zeph::testing::runProgram({"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", source,
                             "-f", "lavfi", "-i",
                             "sine=frequency=440:sample_rate=44100", "-t", std::to_string(seconds), "-c:v",
                             "libx264", "-preset", "ultrafast", "-g", "25", "-bf", "2", "-pix_fmt", "yuv420p",
                             "-c:a", "aac", "-b:a", "64k", "-f", "flv", clip},
                            std::chrono::seconds(120));
  return clip;
}

const std::string& ClipPath() {
  static zeph::testing::TemporaryFolder* const folder = new zeph::testing::TemporaryFolder();
  static const std::string path = MakeClip(folder->path().string(), 2, "320x240");
  return path;
}

const ExpectedClip& ExpectedFromClip() {
  static const ExpectedClip clip = Demux(ClipPath());
  return clip;
}

std::optional<zeph::testing::ChildProcess> Publish(int port, const std::string& name, bool realtime,
                                                   const std::string& log, const std::string& clip) {
  std::vector<std::string> argv{"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin"};
  if (realtime) {
    argv.insert(argv.end(), {"-re", "-stream_loop", "-1"});
  }
  argv.insert(argv.end(), {"-i", clip, "-c", "copy", "-f", "flv",
                           "rtmp://127.0.0.1:" + std::to_string(port) + "/live/" + name});
  return zeph::testing::ChildProcess::start(argv, log);
}

std::vector<std::vector<uint8_t>> SplitAnnexB(const std::vector<uint8_t>& unit) {
  std::vector<std::vector<uint8_t>> nals;
  size_t pos = 0;
  while (pos + 4 <= unit.size()) {
    if (!(unit[pos] == 0 && unit[pos + 1] == 0 && unit[pos + 2] == 0 && unit[pos + 3] == 1)) break;
    size_t next = pos + 4;
    while (next + 4 <= unit.size() &&
           !(unit[next] == 0 && unit[next + 1] == 0 && unit[next + 2] == 0 && unit[next + 3] == 1)) {
      ++next;
    }
    if (next + 4 > unit.size()) next = unit.size();
    nals.emplace_back(unit.begin() + static_cast<long>(pos + 4), unit.begin() + static_cast<long>(next));
    pos = next;
  }
  return nals;
}

}  // namespace rtmp_test
