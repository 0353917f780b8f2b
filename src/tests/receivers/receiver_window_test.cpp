// The receiver with its cast window, on a private Xvfb display: createWindow takes a window and
// the shared render host from the media manager, the pushed stream is drawn into the window,
// the window's requests act for the device's own id only, and close gives everything back.

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <chrono>
#include <memory>

#include "UI/castWindow/canvas_container_window.h"
#include "UI/castWindow/canvas_presentation_widget.h"
#include "av/av_media_process.h"
#include "av/av_media_render_host.h"
#include "config/settings.h"
#include "gpu_environment.h"
#include "media_fixtures.h"
#include "mgr/media/media_manager.h"
#include "network/msg_forward_center.h"
#include "network/receiver/receiver_draw_area.h"
#include "network/receiver/receiver_object.h"
#include "testsupport/deadline.h"
#include "testsupport/loopback_services.h"
#include "tests/fixtures/settings_sandbox.h"

namespace {

using namespace std::chrono_literals;
using zeph::testing::allowed;
using zeph::testing::waitUntil;

constexpr int kH264 = 1;
constexpr int kBt601Limited = 1;

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return waitUntil(
      [&] {
        QCoreApplication::processEvents();
        return done();
      },
      allowed(limit));
}

class ReceiverWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!render_test::startGuiOnXvfb(&why)) GTEST_SKIP() << why;
  }

  // A receiver for `id` with its window and media process.
  ReceiverObject* startReceiver(const QString& id, bool show = true) {
    auto* receiver = new ReceiverObject;
    receiver->setDeviceID(id);
    receiver->setDeviceName(id + QStringLiteral(" name"));
    receiver->createWindow(RenderContextAirPlay, kBt601Limited, show);
    return receiver;
  }

  static void finish(ReceiverObject* receiver) {
    QPointer<ReceiverObject> watched(receiver);
    EXPECT_TRUE(receiver->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull()) << "the receiver deletes itself";
  }

  zeph::testing::SettingsSandbox sandbox_;
};

// The decoded quadrants reach the window's picture area through the shared render host; the
// draw area lies letterboxed in the window; close releases the window, process and host.
TEST_F(ReceiverWindowTest, StreamIsDrawnIntoItsStandaloneWindowUntilClose) {
  Settings::instance()->setCastscreenSettingWindowsMode(1);  // a window per device
  zeph::testing::TemporaryFolder folder;
  const render_test::EncodedClip clip =
      render_test::encodeQuadrantClip(folder.path(), "libx264", "yuv420p", 96, 64, 3);
  ASSERT_TRUE(clip.why.empty()) << clip.why;

  ReceiverObject* receiver = startReceiver(QStringLiteral("dev-w1"));
  MediaManager* manager = MediaManager::getInstance();
  std::string why;
  if (!render_test::hostHasDevice(receiver->renderHost(), &why)) {
    finish(receiver);
    GTEST_SKIP() << why;
  }
  QPointer<CanvasContainerWindow> window(receiver->window());
  ASSERT_FALSE(window.isNull());
  EXPECT_FALSE(receiver->mergeWindow());
  EXPECT_EQ(manager->normalWinCount(), 1);
  EXPECT_TRUE(manager->containsConnection(QStringLiteral("dev-w1")));
  EXPECT_EQ(window->deviceIds(), QStringList({QStringLiteral("dev-w1")}));
  EXPECT_EQ(manager->host(), receiver->renderHost());
  EXPECT_EQ(receiver->renderHost()->refCount(), 1);
  window->show();

  QSignalSpy firstFrames(receiver->mediaSession(), &CMediaSession::firstFrameArrived);
  receiver->setVideoCodecID(kH264);
  const QByteArray stream = clip.stream + render_test::accessUnitDelimiter(false);
  receiver->pushVideoStream(0, reinterpret_cast<const unsigned char*>(stream.constData()),
                            static_cast<int>(stream.size()));
  ASSERT_TRUE(pumpUntil([&] { return firstFrames.count() > 0; }, 10s));
  EXPECT_TRUE(window->hasReceivedFirstFrame());
  EXPECT_EQ(receiver->mediaSession()->info().frameSize, QSize(96, 64));
  const QRect drawArea = receiverLetterboxRect(window->drawAreaSize(), QSize(96, 64));
  EXPECT_EQ(receiver->mediaSession()->info().drawAreaRect, drawArea);

  // The picture as presented: the quadrants at the centres of the letterboxed picture.
  const QSize surface = window->renderSurfacePixelSize();
  const QRect picture = receiverLetterboxRect(surface, QSize(96, 64));
  QImage shown;
  const auto quadrantsShown = [&] {
    shown = window->presentationWidget()->lastFrame();
    if (shown.size() != surface) return false;
    for (int i = 0; i < 4; ++i) {
      const QPoint centre(picture.left() + picture.width() * (i % 2 == 0 ? 1 : 3) / 4,
                          picture.top() + picture.height() * (i < 2 ? 1 : 3) / 4);
      if (!render_test::near(shown.pixelColor(centre), render_test::kQuadrantColors[i])) {
        return false;
      }
    }
    return true;
  };
  ASSERT_TRUE(pumpUntil(
      [&] {
        receiver->renderHost()->postDrawFrame();
        return quadrantsShown();
      },
      10s))
      << "presented " << shown.width() << "x" << shown.height() << " into " << surface.width()
      << "x" << surface.height();

  finish(receiver);
  EXPECT_TRUE(window.isNull()) << "the standalone window is closed and deleted";
  EXPECT_EQ(manager->normalWinCount(), 0);
  EXPECT_FALSE(manager->containsConnection(QStringLiteral("dev-w1")));
  EXPECT_EQ(manager->host(), nullptr) << "the last receiver released the host";
}

// Two devices share the merge window, each showing through the same host; the window goes
// with the last of them. Requests carrying another id are ignored.
TEST_F(ReceiverWindowTest, MergeWindowServesBothDevicesAndRequestsStayWithTheirDevice) {
  Settings::instance()->setCastscreenSettingWindowsMode(0);
  ReceiverObject* first = startReceiver(QStringLiteral("dev-a"));
  ReceiverObject* second = startReceiver(QStringLiteral("dev-b"));
  MediaManager* manager = MediaManager::getInstance();
  QPointer<CanvasContainerWindow> merged(manager->mergeContainerWindow());
  ASSERT_FALSE(merged.isNull());
  EXPECT_EQ(first->window(), merged.data());
  EXPECT_EQ(second->window(), merged.data());
  EXPECT_EQ(manager->mergedRenderCount(), 2);
  EXPECT_EQ(first->renderHost(), second->renderHost());
  EXPECT_EQ(first->renderHost()->refCount(), 2);
  const QList<MediaSessionInfo> infos = manager->activeMediaSessionInfos();
  ASSERT_EQ(infos.size(), 2);
  EXPECT_EQ(infos[0].deviceId, QStringLiteral("dev-a"));
  EXPECT_TRUE(infos[0].mergedWindow);

  CMediaSession* session = first->mediaSession();
  for (int i = 0; i < 4; ++i) emit session->rotateCanvas(QStringLiteral("dev-a"), i + 1);
  emit session->rotateCanvas(QStringLiteral("dev-b"), 9);  // not this receiver's device
  emit session->mirrorCanvas(QStringLiteral("dev-a"), true);
  QCoreApplication::processEvents();
  EXPECT_EQ(first->outputTransform().rotation, 0) << "four quarter turns";
  EXPECT_EQ(session->info().rotation, 0);
  EXPECT_TRUE(first->outputTransform().mirror);
  EXPECT_TRUE(Settings::instance()->getDeviceScreenHMirror(QStringLiteral("dev-a")));
  emit session->rotateCanvas(QStringLiteral("dev-a"), 5);
  QCoreApplication::processEvents();
  EXPECT_EQ(session->info().rotation, 90);

  emit session->setMaximized(QStringLiteral("dev-a"), true);
  emit session->setScreenRect(QStringLiteral("dev-b"), QRect(1, 2, 3, 4));  // not dev-a's
  emit session->setScreenRect(QStringLiteral("dev-a"), QRect(10, 20, 300, 200));
  QCoreApplication::processEvents();
  EXPECT_TRUE(session->info().maximized);
  EXPECT_TRUE(Settings::instance()->getDeviceIsMaximized(QStringLiteral("dev-a")));
  EXPECT_EQ(session->info().screenGeometry, QRect(10, 20, 300, 200));
  EXPECT_EQ(Settings::instance()->getDeviceScreenGeometry(QStringLiteral("dev-a")),
            QRect(10, 20, 300, 200));

  emit session->close(QStringLiteral("dev-b"));  // another device's close: ignored
  QCoreApplication::processEvents();
  EXPECT_TRUE(manager->containsConnection(QStringLiteral("dev-a")));

  finish(first);
  EXPECT_EQ(manager->mergeContainerWindow(), merged.data()) << "still shows dev-b";
  EXPECT_EQ(manager->mergedRenderCount(), 1);
  finish(second);
  EXPECT_TRUE(merged.isNull());
  EXPECT_EQ(manager->host(), nullptr);
}

// Flags of a size change: 1 before the first frame, then 2 with 4 when the picture turned
// between landscape and portrait, else with 8.
TEST_F(ReceiverWindowTest, FrameSizeChangesCarryTheFirstFrameAndFlipFlags) {
  ReceiverObject* receiver = startReceiver(QStringLiteral("dev-f"), false);
  QSignalSpy sizes(receiver->mediaSession(), &CMediaSession::frameSizeChanged);
  QSignalSpy orientation(receiver, &ReceiverObject::sig_videoScreenStatus);
  receiver->frameSizeChanged(QSize(1920, 1080));
  receiver->firstFrameArrived(false);
  receiver->frameSizeChanged(QSize(1080, 1920));
  receiver->frameSizeChanged(QSize(1440, 2560));
  ASSERT_EQ(sizes.count(), 3);
  EXPECT_EQ(sizes[0].at(2).toInt(), 1);
  EXPECT_EQ(sizes[1].at(2).toInt(), 2 | 4);
  EXPECT_EQ(sizes[2].at(2).toInt(), 2 | 8);
  ASSERT_EQ(orientation.count(), 3);
  EXPECT_EQ(orientation[0].at(0).toInt(), 1);
  EXPECT_EQ(orientation[1].at(0).toInt(), 2);
  EXPECT_EQ(receiver->mediaSession()->info().frameSize, QSize(1440, 2560));
  finish(receiver);
}

// At most four receivers decode in hardware; one that holds a session does not count itself.
TEST_F(ReceiverWindowTest, HardwareDecodingIsAdmittedForFourSessionsAtMost) {
  Settings::instance()->setCastscreenSettingHardDecode(true);
  MediaManager* manager = MediaManager::getInstance();
  for (int i = 0; i < 4; ++i) manager->hardwareSessionAddRef();
  ReceiverObject* receiver = startReceiver(QStringLiteral("dev-h"), false);
  EXPECT_FALSE(receiver->mediaSession()->info().hardwareDecode) << "a fifth decodes in software";
  receiver->setHardwareDecodeSessionActive(true);
  EXPECT_EQ(manager->hardwareSession(), 5);
  receiver->updateHardwareDecodeEnabled();
  EXPECT_FALSE(receiver->mediaSession()->info().hardwareDecode);
  manager->hardwareSessionRelease();
  receiver->updateHardwareDecodeEnabled();
  EXPECT_TRUE(receiver->mediaSession()->info().hardwareDecode) << "three others and itself";
  receiver->setHardwareDecodeSessionActive(false);
  EXPECT_EQ(manager->hardwareSession(), 3);
  Settings::instance()->setCastscreenSettingHardDecode(false);
  receiver->updateHardwareDecodeEnabled();
  EXPECT_FALSE(receiver->mediaSession()->info().hardwareDecode) << "the setting rules";
  finish(receiver);
}

}  // namespace

namespace {

// The watermark comes from the device's settings through the installed renderer: transparency
// in percent (at most 100) becomes the opacity, an image's zoom its size; a global update
// does not replace the watermark of a device that has its own, which reloads its own instead.
TEST_F(ReceiverWindowTest, SettingsAndGlobalUpdatesBuildTheDevicesWatermark) {
  QImage picture(40, 10, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  Settings::setWatermarkRenderer([&](QRectF& rect, QPixmap& pixmap) {
    rect = QRectF();
    pixmap = QPixmap::fromImage(picture);
  });
  WatermarkSetting global;
  global.mode = 1;
  global.type = 1;  // an image
  global.alphaValue = 30;  // 255 - trunc(76.5)
  global.imageZoom = 1;    // drawn at 0.4
  Settings::instance()->resetWatermarkSetting(global);

  ReceiverObject receiver;
  receiver.setDeviceID(QStringLiteral("dev-m"));
  receiver.updateWaterMaskFromSettings();
  AVMediaWaterMask mask = receiver.waterMask();
  ASSERT_TRUE(mask.enabled);
  EXPECT_FALSE(mask.text);
  EXPECT_NEAR(mask.opacity, 179 / 255.0, 1e-6);
  EXPECT_EQ(QSize(mask.fixedWidth, mask.fixedHeight), QSize(16, 4));

  // A global update for a device without its own watermark is taken as it comes.
  emit CMsgForwardCenter::instance()->signalWatermarkUpdate(picture, QRectF(), 0, 0, 0, 128,
                                                            2.0f, QString());
  mask = receiver.waterMask();
  EXPECT_NEAR(mask.opacity, 128 / 255.0, 1e-6);
  EXPECT_EQ(mask.fixedWidth, 80);

  WatermarkSetting own = global;
  own.alphaValue = 150;  // taken as 100 %: fully transparent
  own.imageZoom = 4;     // drawn at 1.0
  Settings::instance()->saveWatermarkForDevice(QStringLiteral("dev-m"), own);
  emit CMsgForwardCenter::instance()->signalWatermarkUpdate(picture, QRectF(), 0, 0, 0, 255,
                                                            2.0f, QString());
  mask = receiver.waterMask();
  EXPECT_FLOAT_EQ(mask.opacity, 0.f) << "the device's own settings, not the update";
  EXPECT_EQ(mask.fixedWidth, 40);

  emit CMsgForwardCenter::instance()->signalWatermarkUpdate(picture, QRectF(), 0, 0, 0, 255,
                                                            1.0f, QStringLiteral("dev-other"));
  EXPECT_FLOAT_EQ(receiver.waterMask().opacity, 0.f) << "another device's update";

  own.mode = 2;  // none
  Settings::instance()->saveWatermarkForDevice(QStringLiteral("dev-m"), own);
  receiver.updateWaterMaskFromSettings();
  EXPECT_FALSE(receiver.waterMask().enabled);
  Settings::setWatermarkRenderer({});
}

}  // namespace
