#ifndef ZEPH_TESTS_RENDER_HOST_MEDIA_FIXTURES_H
#define ZEPH_TESTS_RENDER_HOST_MEDIA_FIXTURES_H

#include <QByteArray>
#include <QColor>

#include <filesystem>
#include <string>
#include <vector>

namespace render_test {

// The four quadrant colours of the test picture, in the order top left, top right, bottom
// left, bottom right.
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 255, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kWhite(255, 255, 255);
inline const QColor kBlack(0, 0, 0);
inline const QColor kQuadrantColors[4] = {kRed, kGreen, kBlue, kWhite};

struct EncodedClip {
  QByteArray stream;               // Annex B elementary stream
  std::vector<std::string> md5s;   // per frame, as `ffmpeg -f framemd5` gives them
  std::string why;                 // why the clip could not be made
};

// A clip of `frames` pictures of width x height in four colour quadrants, encoded by ffmpeg
// with `encoder` into `pixelFormat` ("libx264"/"yuv420p", "libx265"/"yuv420p10le", ...).
EncodedClip encodeQuadrantClip(const std::filesystem::path& folder, const std::string& encoder,
                               const std::string& pixelFormat, int width, int height,
                               int frames);

// The end of an access unit for the stream's parser: an access unit delimiter, so the last
// picture is cut out too.
QByteArray accessUnitDelimiter(bool hevc);

}  // namespace render_test

#endif  // ZEPH_TESTS_RENDER_HOST_MEDIA_FIXTURES_H
