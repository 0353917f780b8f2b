// The preview's picture maths and one preview of a file.

#include <gtest/gtest.h>

#include "capture/PreviewPicture.h"
#include "interface_test_support.h"
#include "vidora/stream_capture_preview.h"

namespace {

using interface_test::LibraryScope;
using vidora::capture::PictureSize;
using vidora::capture::PreviewSizeFor;
using vidora::capture::RgbaPicture;

TEST(PreviewPicture, SizeKeepsTheAspectWithin480By270) {
  struct Case {
    int width, height;
    PictureSize expected;
  };
  const Case cases[] = {
      {1920, 1080, {480, 270}}, {1080, 1920, {151, 270}}, {1440, 1080, {360, 270}},
      {2560, 1080, {480, 202}}, {320, 240, {360, 270}},   {1920, 0, {0, 0}},
      {0, 1080, {0, 0}},        {-4, 3, {0, 0}},
  };
  for (const Case& c : cases) {
    const PictureSize size = PreviewSizeFor(c.width, c.height);
    EXPECT_EQ(size.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(size.height, c.expected.height) << c.width << "x" << c.height;
  }
}

RgbaPicture Numbered(int width, int height) {
  RgbaPicture picture;
  picture.width = width;
  picture.height = height;
  for (int i = 0; i < width * height; ++i)
    for (int c = 0; c < 4; ++c) picture.pixels.push_back(static_cast<uint8_t>(i));
  return picture;
}

TEST(PreviewPicture, RotationTurnsAndSwapsTheSize) {
  // 3 x 2 picture numbered row by row:  0 1 2 / 3 4 5.
  const RgbaPicture source = Numbered(3, 2);
  struct Case {
    double rotation;
    int width, height;
    std::vector<uint8_t> order;
  };
  const Case cases[] = {
      {90, 2, 3, {3, 0, 4, 1, 5, 2}},
      {-90, 2, 3, {2, 5, 1, 4, 0, 3}},
      {270, 2, 3, {2, 5, 1, 4, 0, 3}},
      {180, 3, 2, {5, 4, 3, 2, 1, 0}},
      {45, 3, 2, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    const RgbaPicture turned = vidora::capture::RotateRgba(source, c.rotation);
    EXPECT_EQ(turned.width, c.width) << c.rotation;
    EXPECT_EQ(turned.height, c.height) << c.rotation;
    std::vector<uint8_t> order;
    for (size_t i = 0; i < turned.pixels.size(); i += 4) order.push_back(turned.pixels[i]);
    EXPECT_EQ(order, c.order) << c.rotation;
  }
  const RgbaPicture flipped = vidora::capture::FlipRgbaRows(source);
  EXPECT_EQ(flipped.pixels[0], 3);
  EXPECT_EQ(flipped.pixels[12], 0);
}

TEST(PreviewPicture, BrightnessWeighsLuminanceByAlpha) {
  std::vector<uint8_t> white(4 * 6, 255);
  EXPECT_DOUBLE_EQ(calculate_average_brightness(white.data(), 3, 2), 1.0);
  std::vector<uint8_t> transparent(white);
  for (size_t i = 3; i < transparent.size(); i += 4) transparent[i] = 0;
  EXPECT_DOUBLE_EQ(calculate_average_brightness(transparent.data(), 3, 2), 0.0);
  EXPECT_DOUBLE_EQ(calculate_average_brightness(white.data(), 3, 0), 0.0);
  EXPECT_DOUBLE_EQ(calculate_average_brightness(nullptr, 3, 2), 0.0);
}

TEST(PreviewPicture, ScalingRefusesEmptyOrShortInput) {
  std::vector<uint8_t> pixels(4 * 4 * 4, 200);
  RgbaPicture out;
  EXPECT_FALSE(vidora::capture::ScaleRgba(pixels.data(), 4, 0, 16, {2, 2}, out));
  EXPECT_FALSE(vidora::capture::ScaleRgba(pixels.data(), 4, 4, 8, {2, 2}, out));
  ASSERT_TRUE(vidora::capture::ScaleRgba(pixels.data(), 4, 4, 16, {2, 2}, out));
  EXPECT_EQ(out.pixels.size(), 16u);
  EXPECT_EQ(out.pixels[0], 200);
}

class Preview : public ::testing::Test {
 protected:
  LibraryScope library_;
};

TEST_F(Preview, TargetBeforeBeginDoesNothing) {
  EXPECT_EQ(SetPreviewTargetTimestamp(1000), 0);
  EndPreviewContext();
  // No search was left behind: a preview begun now gives exactly the one outcome its own
  // target asks for.
  const std::string file = interface_test::MediaFile("rotated.mp4");
  ASSERT_FALSE(file.empty());
  SCPreviewRecord* record = BeginPreviewContext(file.c_str(), 0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(SCSemaphore_Value(record->semaphore), 0);
  SetPreviewTargetTimestamp(0);
  ASSERT_EQ(SCSemaphore_WaitTimeout(record->semaphore, 10000), 0);
  EXPECT_EQ(record->openState, 0);
  EXPECT_EQ(record->format, 26);
  EXPECT_EQ(SCSemaphore_Value(record->semaphore), 0);
  EndPreviewContext();
}

TEST_F(Preview, PicturesOfAFileAndTheEndMarkerBeyondIt) {
  const std::string file = interface_test::MediaFile("rotated.mp4");
  ASSERT_FALSE(file.empty());
  SCPreviewRecord* record = BeginPreviewContext(file.c_str(), 0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->openState, 1);
  SetPreviewTargetTimestamp(1000);
  ASSERT_EQ(SCSemaphore_WaitTimeout(record->semaphore, 10000), 0);
  EXPECT_EQ(record->openState, 0);
  EXPECT_EQ(record->format, 26);
  // 320 x 240 turned by 90 degrees: 360 x 270 scaled, then 270 x 360.
  EXPECT_EQ(record->width, 270);
  EXPECT_EQ(record->height, 360);
  ASSERT_NE(record->pixels, nullptr);
  EXPECT_GT(record->brightness, 0.0f);
  EXPECT_LT(record->brightness, 1.0f);

  record->format = 0;
  const uint8_t* previous = record->pixels;
  SetPreviewTargetTimestamp(60000);
  ASSERT_EQ(SCSemaphore_WaitTimeout(record->semaphore, 10000), 0);
  EXPECT_EQ(record->format, 26);
  EXPECT_EQ(record->pixels, previous);  // no new picture
  EndPreviewContext();
}

TEST_F(Preview, FailedOpenSignalsWithItsResult) {
  SCPreviewRecord* record = BeginPreviewContext("/nonexistent/clip.mp4", 1);
  ASSERT_NE(record, nullptr);
  SetPreviewTargetTimestamp(0);
  ASSERT_EQ(SCSemaphore_WaitTimeout(record->semaphore, 10000), 0);
  EXPECT_NE(record->openState, 0);
  EXPECT_NE(record->openState, 1);
  EndPreviewContext();
}

}  // namespace
