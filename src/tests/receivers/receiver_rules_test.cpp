// The receiver's rules that need no window: where the picture lies in the draw area, how a
// pointer event on the shown picture maps back to the sender's screen, automatic quality from
// network delay samples, and the watermark record built from the settings.

#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <vector>

#include "av/av_media_watermask.h"
#include "network/receiver/receiver_draw_area.h"
#include "network/receiver/receiver_input_mapping.h"
#include "network/receiver/receiver_network_auto_quality.h"

namespace {

TEST(ReceiverDrawAreaTest, LetterboxRectanglesFitTheSourceCentred) {
  struct Case {
    QSize area;
    QSize source;
    QRect expected;  // corners, as QRect(QPoint, QPoint)
  } cases[] = {
      {{1000, 1000}, {1920, 1080}, QRect(QPoint(0, 218), QPoint(999, 780))},
      {{1000, 1000}, {1080, 1920}, QRect(QPoint(218, 0), QPoint(780, 999))},
      {{800, 600}, {-1, -1}, QRect(QPoint(0, 0), QPoint(799, 599))},  // size not known yet
      {{800, 600}, {1920, 0}, QRect(QPoint(0, 0), QPoint(799, 599))},
      {{800, 600}, {800, 600}, QRect(QPoint(0, 0), QPoint(799, 599))},
      {{801, 600}, {800, 600}, QRect(QPoint(0, 0), QPoint(799, 599))},  // odd space: x rounds down
      {{3, 1000}, {1920, 1080}, QRect(QPoint(0, 499), QPoint(2, 500))},  // at least a line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(receiverLetterboxRect(c.area, c.source), c.expected)
        << c.area.width() << "x" << c.area.height() << " / " << c.source.width() << "x"
        << c.source.height();
  }
  for (const QSize empty : {QSize(0, 600), QSize(800, 0), QSize(-1, -1)}) {
    const QRect none = receiverLetterboxRect(empty, QSize(1920, 1080));
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none.isValid());
  }
}

AVMediaInputEvent pointer(int x, int y, int w, int h, double u, double v) {
  AVMediaInputEvent event;
  event.type = AVMediaInputMouseDown;
  event.position = QPoint(x, y);
  event.drawAreaSize = QSize(w, h);
  event.normalizedX = u;
  event.normalizedY = v;
  return event;
}

TEST(ReceiverInputMappingTest, MirrorIsUndoneBeforeTheRotation) {
  struct Case {
    bool mirrored;
    int degrees;
    QPoint position;
    QSize size;
    double u;
    double v;
  } cases[] = {
      {false, 0, {10, 20}, {100, 50}, 0.1, 0.4},
      {true, 0, {89, 20}, {100, 50}, 0.9, 0.4},
      {false, 90, {20, 89}, {50, 100}, 0.4, 0.9},
      {true, 90, {20, 10}, {50, 100}, 0.4, 0.1},
      {false, 180, {89, 29}, {100, 50}, 0.9, 0.6},
      {false, 270, {29, 10}, {50, 100}, 0.6, 0.1},
      {true, 270, {29, 89}, {50, 100}, 0.6, 0.9},
  };
  for (const Case& c : cases) {
    const AVMediaInputEvent out =
        mapReceiverInputEvent(pointer(10, 20, 100, 50, 0.1, 0.4), c.mirrored, c.degrees);
    EXPECT_EQ(out.position, c.position) << c.mirrored << " " << c.degrees;
    EXPECT_EQ(out.drawAreaSize, c.size) << c.mirrored << " " << c.degrees;
    EXPECT_DOUBLE_EQ(out.normalizedX, c.u) << c.mirrored << " " << c.degrees;
    EXPECT_DOUBLE_EQ(out.normalizedY, c.v) << c.mirrored << " " << c.degrees;
  }
}

TEST(ReceiverInputMappingTest, UnsizedPointersKeepTheirPositionAndKeysPassUnchanged) {
  const AVMediaInputEvent out = mapReceiverInputEvent(pointer(10, 20, 0, 0, 0.25, 0.5), true, 90);
  EXPECT_EQ(out.position, QPoint(10, 20));
  EXPECT_EQ(out.drawAreaSize, QSize(0, 0));
  EXPECT_DOUBLE_EQ(out.normalizedX, 0.5);
  EXPECT_DOUBLE_EQ(out.normalizedY, 0.25);

  AVMediaInputEvent key = pointer(10, 20, 100, 50, 0.1, 0.4);
  key.type = AVMediaInputKeyDown;
  key.key = 65;
  const AVMediaInputEvent keyOut = mapReceiverInputEvent(key, true, 180);
  EXPECT_EQ(keyOut.position, key.position);
  EXPECT_DOUBLE_EQ(keyOut.normalizedX, key.normalizedX);
  EXPECT_EQ(keyOut.key, 65);
}

// One sample per tick (one second apart, each fresh); the switches asked for, tick by tick.
struct QualityCase {
  const char* name;
  bool relaxed;
  int startLevel;
  std::vector<int> delays;  // -1: no new sample this tick
  std::vector<std::pair<int, int>> switches;  // (tick index, level)
};

TEST(ReceiverNetworkAutoQualityTest, SequencesOfSamplesAskForTheRightSwitches) {
  const QualityCase cases[] = {
      {"three slower samples switch down", false, 3, {20, 20, 20}, {{2, 2}}},
      {"seven fast samples do not switch up", false, 1, {10, 10, 10, 10, 10, 10, 10}, {}},
      {"the eighth does", false, 1, {10, 10, 10, 10, 10, 10, 10, 10}, {{7, 3}}},
      {"120 ms is bad under the normal thresholds", false, 2, {120, 120, 120}, {}},
      {"and points to level 0 under the relaxed ones", true, 2,
       {120, 120, 120, 120, 120, 120, 120, 120, 120, 120}, {{9, 0}}},
      {"alternating targets never switch", false, 3, {20, 50, 20, 50, 20, 50, 20, 50}, {}},
      {"a sample at the current level resets the count", false, 3, {20, 20, 10, 20, 20}, {}},
      {"ten stale ticks force level 0", false, 2,
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, {{9, 0}}},
      {"unless level 0 is in force", false, 0,
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, {}},
  };
  for (const QualityCase& c : cases) {
    NetworkAutoQuality quality;
    quality.setLevels(c.startLevel, 1);
    quality.setEnabled(true, c.relaxed);
    qint64 now = 1'000'000;
    std::vector<std::pair<int, int>> seen;
    for (int tick = 0; tick < static_cast<int>(c.delays.size()); ++tick) {
      now += 1000;
      if (c.delays[tick] >= 0) quality.setSample(c.delays[tick], now - 10);
      if (const auto request = quality.step(now)) {
        seen.emplace_back(tick, request->clarityLevel);
        EXPECT_EQ(request->fpsLevel, 1) << c.name;
        EXPECT_TRUE(quality.hasPending()) << c.name;
        quality.onResult(true, request->clarityLevel, request->fpsLevel);
      }
    }
    EXPECT_EQ(seen, c.switches) << c.name;
  }
}

TEST(ReceiverNetworkAutoQualityTest, AnswersOnlySettleThePendingLevel) {
  NetworkAutoQuality quality;
  quality.setLevels(3, 2);
  quality.setEnabled(true, false);
  qint64 now = 5'000'000;
  std::optional<NetworkAutoQuality::Switch> request;
  for (int i = 0; i < 3 && !request; ++i) {
    now += 1000;
    quality.setSample(60, now);  // level 1
    request = quality.step(now);
  }
  ASSERT_TRUE(request);
  EXPECT_EQ(request->clarityLevel, 1);
  EXPECT_FALSE(quality.onResult(true, 2, 2)) << "an answer for another level is ignored";
  EXPECT_TRUE(quality.hasPending());
  now += 1000;
  quality.setSample(60, now);
  EXPECT_FALSE(quality.step(now)) << "nothing new while a switch is pending";
  EXPECT_FALSE(quality.onResult(false, 1, 2)) << "a refusal changes no level";
  EXPECT_FALSE(quality.hasPending());
  EXPECT_EQ(quality.clarityLevel(), 3);
  // The agreeing samples so far still count: the next one asks again.
  const auto retry = quality.step(now);
  ASSERT_TRUE(retry);
  const auto change = quality.onResult(true, 1, 2);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->previous, 3);
  EXPECT_EQ(change->current, 1);
  EXPECT_EQ(quality.clarityLevel(), 1);
}

TEST(ReceiverWaterMaskTest, SettingsBecomeTheRenderersRecord) {
  QImage image(40, 10, QImage::Format_RGB32);
  image.fill(Qt::red);
  AVMediaWaterMaskCreateParams params;
  params.enabled = true;
  params.text = false;
  params.image = image;
  params.alignmentH = 1;  // right
  params.alignmentV = 1;  // bottom
  params.showType = 1;
  params.alpha = 128;
  params.zoom = 0.4f;
  const AVMediaWaterMask mask = AVMediaWatermaskUtils::create(params);
  EXPECT_TRUE(mask.enabled);
  EXPECT_EQ(mask.image.format(), QImage::Format_ARGB32);
  EXPECT_EQ(mask.fixedSize, 1);
  EXPECT_EQ(QSize(mask.fixedWidth, mask.fixedHeight), QSize(16, 4));
  EXPECT_NEAR(mask.opacity, 128 / 255.0, 1e-6);
  // Bottom right of a 100 x 100 picture.
  EXPECT_EQ(AVMediaWatermaskUtils::mapRect(mask, QRect(0, 0, 100, 100)), QRect(84, 96, 16, 4));

  params.image = QImage();
  EXPECT_FALSE(AVMediaWatermaskUtils::create(params).enabled) << "no picture, no watermark";
  params.image = image;
  params.enabled = false;
  EXPECT_FALSE(AVMediaWatermaskUtils::create(params).enabled);
}

}  // namespace
