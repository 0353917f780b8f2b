// Frame records made outside the engine, conversion, and snapshots re-read from disk.

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "interface_test_support.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "vidora/stream_capture_frames.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace {

using namespace std::chrono_literals;

struct RecordDeleter {
  void operator()(SCFrame* frame) const { ReleaseSCFrame(frame); }
};
using Record = std::unique_ptr<SCFrame, RecordDeleter>;

// A YUV420P picture with its own planes: a horizontal luma ramp on mid chroma.
Record YuvPicture(int width, int height) {
  SCFrame shape{};
  shape.width = width;
  shape.height = height;
  shape.format = AV_PIX_FMT_YUV420P;
  Record record(CreateSCFrame(&shape, 0, SC_STORAGE_IMAGE_BUFFER));
  if (!record) return record;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      record->data[0][y * record->linesize[0] + x] = static_cast<uint8_t>(x * 255 / width);
  for (int plane = 1; plane < 3; ++plane)
    for (int y = 0; y < (height + 1) / 2; ++y)
      std::fill_n(record->data[plane] + y * record->linesize[plane], (width + 1) / 2, 128);
  return record;
}

bool ImageSize(const std::filesystem::path& path, int* width, int* height) {
  int channels = 0;
  return stbi_info(path.c_str(), width, height, &channels) == 1;
}

TEST(FrameSnapshot, Saved1366WidePicturesReadBackWithTheirSize) {
  zeph::testing::TemporaryFolder folder;
  Record picture = YuvPicture(1366, 768);
  ASSERT_TRUE(picture);
  for (const char* name : {"shot.jpg", "shot.bmp", "shot.png"}) {
    const auto path = folder.path() / "snapshots" / name;
    ASSERT_EQ(SaveSCFrameToLocal(picture.get(), 0, path.c_str()), SC_SAVE_OK) << name;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ImageSize(path, &width, &height)) << name;
    EXPECT_EQ(width, 1366) << name;
    EXPECT_EQ(height, 768) << name;
  }
  // The ramp survives the conversion: dark on the left, bright on the right.
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load((folder.path() / "snapshots" / "shot.png").c_str(), &width,
                              &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_LT(pixels[4 * 10], 40);
  EXPECT_GT(pixels[4 * 1350], 200);
  stbi_image_free(pixels);
}

TEST(FrameSnapshot, UnknownEndingCreatesTheFolderButNoFile) {
  zeph::testing::TemporaryFolder folder;
  Record picture = YuvPicture(64, 48);
  const auto path = folder.path() / "made" / "shot.PNG";
  EXPECT_EQ(SaveSCFrameToLocal(picture.get(), 0, path.c_str()), SC_SAVE_UNKNOWN_TYPE);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "made"));
  EXPECT_FALSE(std::filesystem::exists(path));
  std::ofstream(folder.path() / "made" / "plain") << "a file, not a folder";
  const auto blocked = folder.path() / "made" / "plain" / "x.png";
  EXPECT_EQ(SaveSCFrameToLocal(picture.get(), 0, blocked.c_str()), SC_SAVE_WRITE_FAILED);
}

TEST(FrameSnapshot, RecordWithoutAPictureSavesNothing) {
  zeph::testing::TemporaryFolder folder;
  SCFrame endMarker{};
  endMarker.endOfStream = 1;
  const auto path = folder.path() / "none.png";
  EXPECT_EQ(SaveSCFrameToLocal(&endMarker, 0, path.c_str()), SC_SAVE_NOT_POSSIBLE);
  EXPECT_EQ(SaveSCFrameToLocal(nullptr, 0, path.c_str()), SC_SAVE_NOT_POSSIBLE);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(FrameSnapshot, AsynchronousSaveNeedsTheEngine) {
  zeph::testing::TemporaryFolder folder;
  const auto path = folder.path() / "later.jpg";
  Record picture = YuvPicture(160, 120);
  EXPECT_EQ(SaveSCFrameToLocal(picture.get(), 1, path.c_str()), SC_SAVE_NOT_POSSIBLE);
  interface_test::LibraryScope library;
  ASSERT_EQ(SaveSCFrameToLocal(picture.get(), 1, path.c_str()), SC_SAVE_OK);
  picture.reset();  // the save works on its own copy
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] {
        int width = 0, height = 0;
        return ImageSize(path, &width, &height) && width == 160 && height == 120;
      },
      5s));
}

TEST(FrameSnapshot, ImageCopyIntoAFrameRecordTakesTheSourceFrame) {
  Record source(CreateSCFrame(nullptr, 0, SC_STORAGE_FFMPEG_FRAME));
  auto* frame = static_cast<AVFrame*>(source->frame);
  frame->format = AV_PIX_FMT_RGBA;
  frame->width = 8;
  frame->height = 4;
  ASSERT_EQ(av_frame_get_buffer(frame, 0), 0);
  source->width = 8;
  source->height = 4;
  source->format = AV_PIX_FMT_RGBA;
  source->ptsMs = 1234;

  Record destination(CreateSCFrame(nullptr, 0, SC_STORAGE_FFMPEG_FRAME));
  ImageCopy(destination.get(), source.get());
  EXPECT_EQ(frame->buf[0], nullptr);  // moved out
  EXPECT_EQ(destination->width, 8);
  EXPECT_EQ(destination->ptsMs, 1234);
  EXPECT_NE(destination->data[0], nullptr);
  EXPECT_EQ(destination->linesize[0], static_cast<AVFrame*>(destination->frame)->linesize[0]);
  ImageCopy(destination.get(), nullptr);
  EXPECT_EQ(static_cast<AVFrame*>(destination->frame)->buf[0], nullptr);
}

TEST(FrameSnapshot, ImageCopyIntoASmallerBufferMakesRoomFirst) {
  Record small = YuvPicture(16, 16);
  Record large = YuvPicture(640, 480);
  ImageCopy(small.get(), large.get());
  EXPECT_EQ(small->width, 640);
  EXPECT_EQ(small->height, 480);
  EXPECT_GE(small->linesize[0], 640);
  EXPECT_EQ(small->data[0][479 * small->linesize[0] + 639], large->data[0][479 * large->linesize[0] + 639]);
}

TEST(FrameSnapshot, ConverterKeepsOneRecordPerConversion) {
  Record picture = YuvPicture(99, 33);
  SCFrameConverter* converter = CreateFrameConvert(1);
  const SCFrame* rgba = ConvertFrame(converter, picture.get(), AV_PIX_FMT_RGBA);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->format, AV_PIX_FMT_RGBA);
  EXPECT_EQ(rgba->width, 99);
  EXPECT_EQ(rgba->linesize[0], 99 * 4);  // alignment 1: no gaps
  SCFrame empty{};
  EXPECT_EQ(ConvertFrame(converter, &empty, AV_PIX_FMT_RGBA), nullptr);
  ReleaseFrameConvert(converter);
}

TEST(FrameSnapshot, MemoryAlignmentPacksRows) {
  const uint8_t source[] = {1, 2, 9, 9, 3, 4, 9, 9, 5, 6};
  uint8_t packed[6] = {};
  EXPECT_EQ(MemoryAlignment(source, 2, 3, 4, packed), packed);
  EXPECT_EQ(std::vector<uint8_t>(packed, packed + 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  uint8_t plain[6] = {};
  MemoryAlignment(source, 5, 1, 5, plain);
  EXPECT_EQ(std::vector<uint8_t>(plain, plain + 5), (std::vector<uint8_t>{1, 2, 9, 9, 3}));
}

}  // namespace
