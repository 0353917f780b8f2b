// Scene geometry and resources; no drawing device is needed.

#include <gtest/gtest.h>

#include "av/av_media_error.h"
#include "av/av_media_scene.h"
#include "av/av_media_screen_wall.h"
#include "av/av_media_watermask.h"
#include "av/graphics/graphics_faults.h"

namespace {

QRect corners(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST(SceneTest, FitRuleTable) {
  struct Case {
    const char* why;
    QSize available;
    QSize content;
    int rotation;
    AVMediaSceneScaleMode mode;
    QRect expected;
  } cases[] = {
      {"portrait in landscape", {1920, 1080}, {1080, 1920}, 0, AVMediaSceneScaleFit,
       corners(656, 0, 1263, 1079)},
      {"turned a quarter", {1920, 1080}, {1080, 1920}, 1, AVMediaSceneScaleFit,
       corners(0, 0, 1919, 1079)},
      {"fill", {1920, 1080}, {1080, 1920}, 0, AVMediaSceneScaleFill, corners(0, 0, 1919, 1079)},
      {"content without area", {1920, 1080}, {0, 1920}, 0, AVMediaSceneScaleFit,
       corners(0, 0, 1919, 1079)},
      {"no available area", {0, 1080}, {1080, 1920}, 0, AVMediaSceneScaleFit, QRect()},
      // A drawn side of 0 would leave an invalid rect that stretches the picture over the
      // whole target: it is raised to one pixel.
      {"very thin content", {1920, 1080}, {1, 100000}, 0, AVMediaSceneScaleFit,
       corners(959, 0, 959, 1079)},
  };
  for (const Case& c : cases) {
    AVMediaScene scene;
    scene.setOutputTransform({c.rotation, false});
    scene.setScaleMode(c.mode);
    scene.setContentSize(c.content);
    scene.setAvailableSize(c.available);
    if (c.expected.isNull()) {
      scene.updateDrawRect();
      EXPECT_TRUE(scene.drawRect().isEmpty()) << c.why;
    } else {
      EXPECT_EQ(scene.drawRect(), c.expected) << c.why;
    }
  }
  AVMediaScene turned;
  turned.setContentSize({1080, 1920});
  turned.setOutputTransform({1, false});
  EXPECT_EQ(turned.contentSize(), QSize(1920, 1080));
}

TEST(SceneTest, BehaveBitsAndExplicitDrawRect) {
  EXPECT_EQ(AVMediaGraphicsBehave(2, true), 10);
  EXPECT_EQ(AVMediaGraphicsBehave(5, true), 8);
  EXPECT_EQ(AVMediaGraphicsBehave(3, false), 4);
  AVMediaScene scene;
  scene.setAvailableSize({640, 360});
  scene.setDrawRect(QRect());
  EXPECT_EQ(scene.drawRect(), corners(0, 0, 639, 359));
}

TEST(SceneTest, ObjectCreationFailuresMapToTheirCodesAndAreRetried) {
  for (const auto& [result, expected] : {std::pair{-1, 19}, std::pair{-6, 127}}) {
    AVMediaScene scene;
    GraphicsFaults::failNext(GraphicsOperation::ObjectCreate, result, 1);
    EXPECT_EQ(scene.ensureResources(), expected);
    EXPECT_EQ(scene.ensureResources(), 0);
  }
  AVMediaScene scene;
  ASSERT_EQ(scene.ensureResources(), 0);
  AVMediaWaterMask mark;
  mark.enabled = true;
  mark.image = QImage(4, 4, QImage::Format_ARGB32);
  scene.setWaterMask(mark);
  EXPECT_EQ(scene.waterMaskObject(), nullptr);  // made by the next ensureResources only
  GraphicsFaults::failNext(GraphicsOperation::ObjectCreate, -1, 1);
  EXPECT_EQ(scene.ensureResources(), 20);
  EXPECT_EQ(scene.ensureResources(), 0);
  EXPECT_NE(scene.waterMaskObject(), nullptr);
  GraphicsFaults::clear();
}

TEST(ScreenWallGeometryTest, CellFitRuleTable) {
  struct Case {
    QRect cell;
    QSize content;
    QRect expected;
  } cases[] = {
      {corners(0, 0, 639, 359), {1080, 1920}, corners(218, 0, 420, 359)},
      {corners(100, 0, 199, 99), {96, 64}, corners(100, 16, 199, 82)},
      {corners(0, 0, 99, 99), {0, 64}, corners(0, 0, 99, 99)},
      {corners(0, 0, 99, 99), {1, 100000}, corners(49, 0, 49, 99)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AVMediaScreenWall::fitInCell(c.cell, c.content), c.expected);
  }
}

TEST(WatermaskRectTest, PlacementTable) {
  AVMediaWaterMask mark;
  mark.enabled = true;
  mark.image = QImage(40, 20, QImage::Format_ARGB32);
  mark.relativeWidth = 0.25;
  mark.horizontalAlignment = 3;
  mark.verticalAlignment = 2;
  EXPECT_EQ(AVMediaWatermaskUtils::mapRect(mark, QRect(10, 10, 200, 100)), QRect(160, 48, 50, 25));
  mark.fixedSize = 1;
  mark.fixedWidth = 30;
  mark.fixedHeight = 12;
  mark.horizontalAlignment = 1;
  mark.verticalAlignment = 1;
  EXPECT_EQ(AVMediaWatermaskUtils::mapRect(mark, QRect(10, 10, 200, 100)), QRect(10, 10, 30, 12));
  mark.enabled = false;
  EXPECT_TRUE(AVMediaWatermaskUtils::mapRect(mark, QRect(0, 0, 10, 10)).isNull());
}

TEST(MediaErrorTextTest, CodesShowTheirTexts) {
  EXPECT_EQ(avErrorString(127), QString::fromUtf8("显卡显存不足，请减少投屏数量或关闭占用显存的程序后重试"));
  EXPECT_EQ(avErrorString(117), QString::fromUtf8("屏幕墙绘制开始失败"));
  EXPECT_EQ(avErrorString(5, true), QString::fromUtf8("解码错误，请关闭硬解码并重试"));
  EXPECT_EQ(avErrorString(5, false), QString::fromUtf8("解码错误"));
  EXPECT_TRUE(avErrorString(0).isEmpty());
}

}  // namespace
