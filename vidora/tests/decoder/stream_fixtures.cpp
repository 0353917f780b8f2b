#include "stream_fixtures.h"

#include <fstream>
#include <sstream>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/md5.h>
}

#include "testsupport/child_process.h"

namespace vidora::testing {

namespace {

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits an elementary stream into its packets with FFmpeg's own demuxer and parser.
bool readPackets(const std::filesystem::path& path, const char* format,
                 std::vector<std::vector<uint8_t>>* packets) {
  AVFormatContext* input = nullptr;
  const AVInputFormat* input_format = av_find_input_format(format);
  if (avformat_open_input(&input, path.c_str(), input_format, nullptr) < 0) return false;
  AVPacket* packet = av_packet_alloc();
  while (av_read_frame(input, packet) >= 0) {
    packets->emplace_back(packet->data, packet->data + packet->size);
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  avformat_close_input(&input);
  return !packets->empty();
}

int runFfmpeg(std::vector<std::string> args) {
  args.insert(args.begin(), {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"});
  return zeph::testing::runProgram(args, std::chrono::seconds(120));
}

}  // namespace

StreamSpec videoSpec(const std::string& name, const std::string& codec,
                     const std::string& pixel_format, int b_frames, int frames) {
  StreamSpec spec;
  spec.name = name;
  spec.codec = codec;
  spec.pixel_format = pixel_format;
  spec.b_frames = b_frames;
  spec.frames = frames;
  return spec;
}

std::optional<EncodedStream> encodeStream(const std::filesystem::path& folder,
                                          const StreamSpec& spec, std::string* why) {
  EncodedStream stream;
  stream.spec = spec;
  stream.path = folder / (spec.name + "." + spec.codec);
  stream.codec_id = spec.codec == "h264" ? 1 : 2;
  std::ostringstream source;
  source << "testsrc2=size=" << spec.width << "x" << spec.height << ":rate=" << spec.rate;
  std::vector<std::string> args = {"-f", "lavfi", "-i", source.str(),
                                   "-frames:v", std::to_string(spec.frames),
                                   "-pix_fmt", spec.pixel_format};
  if (spec.codec == "h264") {
    args.insert(args.end(), {"-c:v", "libx264", "-bf", std::to_string(spec.b_frames)});
  } else {
    args.insert(args.end(), {"-c:v", "libx265", "-x265-params",
                             "log-level=error:bframes=" + std::to_string(spec.b_frames)});
  }
  args.insert(args.end(), spec.extra_encoder_args.begin(), spec.extra_encoder_args.end());
  args.push_back(stream.path.string());
  if (runFfmpeg(args) != 0) {
    if (why) *why = "ffmpeg could not encode " + spec.name;
    return std::nullopt;
  }
  stream.bytes = readFile(stream.path);
  if (!readPackets(stream.path, spec.codec.c_str(), &stream.packets)) {
    if (why) *why = "no packets in " + stream.path.string();
    return std::nullopt;
  }
  return stream;
}

std::vector<std::string> ffmpegFrameHashes(const EncodedStream& stream, std::string* why) {
  const std::filesystem::path out = stream.path.string() + ".framemd5";
  if (runFfmpeg({"-i", stream.path.string(), "-f", "framemd5", out.string()}) != 0) {
    if (why) *why = "ffmpeg -f framemd5 failed for " + stream.path.string();
    return {};
  }
  std::vector<std::string> hashes;
  std::ifstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t comma = line.rfind(',');
    std::string hash = line.substr(comma + 1);
    hash.erase(0, hash.find_first_not_of(' '));
    hashes.push_back(hash);
  }
  return hashes;
}

std::string frameHash(const LM_DecoderFrameInfo& info) {
  const auto format = static_cast<AVPixelFormat>(info.format);
  const int size = av_image_get_buffer_size(format, info.width, info.height, 1);
  if (size <= 0) return {};
  std::vector<uint8_t> packed(static_cast<size_t>(size));
  const uint8_t* planes[4] = {info.data[0], info.data[1], info.data[2], info.data[3]};
  const int linesizes[4] = {info.linesize[0], info.linesize[1], info.linesize[2],
                            info.linesize[3]};
  av_image_copy_to_buffer(packed.data(), size, planes, linesizes, format, info.width,
                          info.height, 1);
  uint8_t digest[16];
  av_md5_sum(digest, packed.data(), size);
  char text[33];
  for (int i = 0; i < 16; ++i) snprintf(text + 2 * i, 3, "%02x", digest[i]);
  return std::string(text, 32);
}

std::optional<EncodedStream> encodeAacTone(const std::filesystem::path& folder, int rate,
                                           int channels, int frequency, double seconds,
                                           std::string* why) {
  EncodedStream stream;
  stream.path = folder / "tone.aac";
  stream.codec_id = 3;
  std::ostringstream source;
  source << "sine=frequency=" << frequency << ":sample_rate=" << rate
         << ":duration=" << seconds;
  if (runFfmpeg({"-f", "lavfi", "-i", source.str(), "-ac", std::to_string(channels), "-c:a",
                 "aac", "-f", "adts", stream.path.string()}) != 0) {
    if (why) *why = "ffmpeg could not encode AAC";
    return std::nullopt;
  }
  stream.bytes = readFile(stream.path);
  if (!readPackets(stream.path, "aac", &stream.packets)) {
    if (why) *why = "no AAC packets";
    return std::nullopt;
  }
  return stream;
}

}  // namespace vidora::testing
