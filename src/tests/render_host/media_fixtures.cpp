#include "media_fixtures.h"

#include <fstream>
#include <sstream>

#include "testsupport/captured_run.h"

namespace render_test {

namespace {

QByteArray readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string bytes = buffer.str();
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

EncodedClip encodeQuadrantClip(const std::filesystem::path& folder, const std::string& encoder,
                               const std::string& pixelFormat, int width, int height,
                               int frames) {
  EncodedClip clip;
  const auto raw = folder / ("quadrants-" + encoder + pixelFormat + ".rgb");
  {
    std::ofstream out(raw, std::ios::binary);
    for (int frame = 0; frame < frames; ++frame) {
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const QColor& c = kQuadrantColors[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
          const char rgb[3] = {static_cast<char>(c.red()), static_cast<char>(c.green()),
                               static_cast<char>(c.blue())};
          out.write(rgb, 3);
        }
      }
    }
  }
  const bool hevc = encoder == "libx265";
  const auto stream = folder / ("clip-" + encoder + pixelFormat + (hevc ? ".hevc" : ".h264"));
  std::vector<std::string> encode = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                                     "-f", "rawvideo", "-pix_fmt", "rgb24", "-s",
                                     std::to_string(width) + "x" + std::to_string(height),
                                     "-i", raw.string(), "-c:v", encoder, "-pix_fmt", pixelFormat,
                                     "-tune", "zerolatency"};
  if (hevc) {
    encode.insert(encode.end(), {"-x265-params", "log-level=error:bframes=0", "-f", "hevc"});
  } else {
    encode.insert(encode.end(), {"-bf", "0", "-f", "h264"});
  }
  encode.push_back(stream.string());
  const zeph::testing::CapturedRun made = zeph::testing::runCaptured(encode);
  if (made.status != 0) {
    clip.why = "ffmpeg could not encode the clip: " + made.err;
    return clip;
  }
  clip.stream = readAll(stream);
  const zeph::testing::CapturedRun sums = zeph::testing::runCaptured(
      {"ffmpeg", "-hide_banner", "-loglevel", "error", "-i", stream.string(), "-f", "framemd5",
       "-"});
  if (sums.status != 0) {
    clip.why = "ffmpeg could not sum the clip: " + sums.err;
    return clip;
  }
  std::istringstream lines(sums.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto comma = line.rfind(',');
    std::string md5 = line.substr(comma + 1);
    md5.erase(0, md5.find_first_not_of(' '));
    clip.md5s.push_back(md5);
  }
  return clip;
}

QByteArray accessUnitDelimiter(bool hevc) {
  static const char kH264[] = {0, 0, 0, 1, 0x09, static_cast<char>(0xF0)};
  static const char kHevc[] = {0, 0, 0, 1, 0x46, 0x01, 0x50};
  return hevc ? QByteArray(kHevc, sizeof(kHevc)) : QByteArray(kH264, sizeof(kH264));
}

}  // namespace render_test
