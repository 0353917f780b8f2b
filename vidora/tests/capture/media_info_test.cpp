#include <gtest/gtest.h>

#include "capture/MediaInfo.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/spherical.h>
}

using namespace vidora::capture;

namespace {

TEST(MediaInfo, DescribesStreamsAndConvertsDuration) {
  std::string name, text;
  EXPECT_EQ(GetMeidaInfoInternal(nullptr, name, text), nullptr);

  AVFormatContext* context = avformat_alloc_context();
  context->iformat = av_find_input_format("matroska");
  context->duration = 3723456789;
  context->bit_rate = 1500000;
  AVStream* video = avformat_new_stream(context, nullptr);
  video->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
  video->codecpar->codec_id = AV_CODEC_ID_H264;
  video->codecpar->width = 320;
  video->codecpar->height = 240;
  video->time_base = AVRational{1, 1000};
  video->avg_frame_rate = AVRational{25, 1};
  video->disposition = AV_DISPOSITION_DEFAULT;
  AVStream* audio = avformat_new_stream(context, nullptr);
  audio->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
  audio->codecpar->codec_id = AV_CODEC_ID_AAC;
  av_dict_set(&audio->metadata, "language", "eng", 0);

  auto info = GetMeidaInfoInternal(context, name, text);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(name, "matroska,webm");
  EXPECT_EQ(info->durationMs, 3723456);
  EXPECT_EQ(info->bitRateKbps, 1500);
  EXPECT_EQ(text.rfind("  Stream #0:0: Video: h264", 0), 0u) << text;
  EXPECT_NE(text.find("25 fps, "), std::string::npos) << text;
  EXPECT_NE(text.find("1k tbn (default)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Stream #0:1(eng): Audio: aac"), std::string::npos) << text;
  EXPECT_EQ(text.find("Metadata"), std::string::npos) << text;  // only "language"
  EXPECT_NE(text.substr(text.size() - 2), "\n\n");  // the closing separator is cut
  context->iformat = nullptr;
  avformat_free_context(context);
}

TEST(MediaInfo, MetadataValuesAndSideDataSitUnderTheStreamLine) {
  struct Case {
    const char* name;
    std::string value;  // a "title" metadata value
    void (*addSideData)(AVStream*);  // none when null
    std::string tail;   // expected end of the text (a stream block ends in a line feed)
  } cases[] = {
      {"long value", std::string(300, 'a'), nullptr,
       "      Metadata:\n        title           : " + std::string(255, 'a') + "\n"},
      {"continued value", std::string(260, 'b') + "\r\nsecond", nullptr,
       "        title           : " + std::string(255, 'b') + " \n" +
           "                        : second\n"},
      {"rotated", "clip",
       [](AVStream* stream) {
         auto* matrix = reinterpret_cast<int32_t*>(
             av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
         av_display_rotation_set(matrix, -90);
       },
       "      Metadata:\n        title           : clip\n"
       "      Side data:\n        displaymatrix: rotation of 90.00 degrees\n"},
      // Tile bounds are counted in pixels of the stream's 200 x 100 picture.
      {"tiled sphere", "clip",
       [](AVStream* stream) {
         auto* mapping = reinterpret_cast<AVSphericalMapping*>(
             av_stream_new_side_data(stream, AV_PKT_DATA_SPHERICAL, sizeof(AVSphericalMapping)));
         *mapping = AVSphericalMapping{};
         mapping->projection = AV_SPHERICAL_EQUIRECTANGULAR_TILE;
         mapping->bound_left = mapping->bound_right = 1u << 30;
       },
       "      Side data:\n        spherical: tiled equirectangular (0.000000/0.000000/0.000000) "
       "[101, 0, 99, 0] \n"},
  };
  for (const Case& c : cases) {
    AVFormatContext* context = avformat_alloc_context();
    context->iformat = av_find_input_format("matroska");
    AVStream* video = avformat_new_stream(context, nullptr);
    video->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    video->codecpar->codec_id = AV_CODEC_ID_H264;
    video->codecpar->width = 200;
    video->codecpar->height = 100;
    av_dict_set(&video->metadata, "title", c.value.c_str(), 0);
    if (c.addSideData) c.addSideData(video);
    std::string name, text;
    ASSERT_NE(GetMeidaInfoInternal(context, name, text), nullptr) << c.name;
    ASSERT_GE(text.size(), c.tail.size()) << c.name << "\n" << text;
    EXPECT_EQ(text.substr(text.size() - c.tail.size()), c.tail) << c.name << "\n" << text;
    context->iformat = nullptr;
    avformat_free_context(context);
  }
}

}  // namespace
