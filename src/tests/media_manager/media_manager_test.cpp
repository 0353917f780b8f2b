// The media manager: the order of the session registry, the hardware decode session counter,
// the shared render host's life, the cast windows, the screen wall and the route entries.

#include <gtest/gtest.h>

#include <QPointer>
#include <QThread>
#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "UI/castWindow/canvas_container_window.h"
#include "av/av_media_render_host.h"
#include "av/session/media_session.h"
#include "mgr/media/media_manager.h"
#include "mgr/wired_cast_screen_maneger.h"
#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_receiver_session_adapter.h"
#include "testsupport/deadline.h"
#include "tests/fixtures/settings_sandbox.h"
#include "widget_application.h"

namespace {

class MediaManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { media_manager_test::ensureWidgetApplication(); }

  // A session of its own for `id`, kept by the fixture.
  CMediaSession* session(const QString& id, bool merged = false) {
    sessions_.push_back(std::make_unique<CMediaSession>());
    sessions_.back()->info().deviceId = id;
    sessions_.back()->info().mergedWindow = merged;
    return sessions_.back().get();
  }

  MediaManager* manager() { return MediaManager::getInstance(); }

  // Registers through the manager and unregisters at tear-down, so no test leaves a session
  // of its own behind in the process-wide registry.
  void add(const QString& id, CMediaSession* session) {
    registered_.append(id);
    manager()->addConnection(id, session);
  }
  void TearDown() override {
    for (const QString& id : registered_) manager()->removeConnection(id);
  }

  QStringList registered_;

  zeph::testing::SettingsSandbox sandbox_;
  std::vector<std::unique_ptr<CMediaSession>> sessions_;
};

std::vector<std::pair<QString, std::uint64_t>> order(const QList<MediaSessionInfo>& infos) {
  std::vector<std::pair<QString, std::uint64_t>> out;
  for (const MediaSessionInfo& info : infos) out.emplace_back(info.deviceId, info.connectionSerial);
  return out;
}

// Devices are listed in the order they connected, whatever their ids; registering a session
// again under its id keeps its number, anything else gets a higher one.
TEST_F(MediaManagerTest, RegistryListsDevicesInConnectionOrder) {
  CMediaSession* zeta = session("zeta");
  CMediaSession* alpha = session("alpha");
  CMediaSession* mid = session("mid");
  CMediaSession* midAgain = session("mid");
  struct Step {
    QString id;
    CMediaSession* session;
    std::vector<std::pair<QString, std::uint64_t>> expected;
  } steps[] = {
      {"zeta", zeta, {{"zeta", 1}}},
      {"alpha", alpha, {{"zeta", 1}, {"alpha", 2}}},
      {"mid", mid, {{"zeta", 1}, {"alpha", 2}, {"mid", 3}}},
      {"zeta", zeta, {{"zeta", 1}, {"alpha", 2}, {"mid", 3}}},   // same session, same id
      {"mid", midAgain, {{"zeta", 1}, {"alpha", 2}, {"mid", 4}}},  // new session, old id
      {"other", alpha, {{"zeta", 1}, {"mid", 4}, {"alpha", 5}, {"alpha", 5}}},  // new id
  };
  QSignalSpy added(manager(), &MediaManager::sign_connection_add);
  for (const Step& step : steps) {
    add(step.id, step.session);
    EXPECT_EQ(order(manager()->activeMediaSessionInfos()), step.expected) << step.id.toStdString();
  }
  EXPECT_EQ(added.count(), 6);
  EXPECT_EQ(manager()->getMediaSession("mid"), midAgain);
  EXPECT_EQ(manager()->getMediaSessionInfomation("zeta").connectionSerial, 1u);
  const MediaSessionInfo missing = manager()->getMediaSessionInfomation("nobody");
  EXPECT_TRUE(missing.deviceId.isEmpty());
  EXPECT_EQ(missing.frameSize, QSize(-1, -1));

  QSignalSpy removed(manager(), &MediaManager::sign_connection_remove);
  manager()->removeConnection("nobody");
  EXPECT_EQ(removed.count(), 0) << "an unknown id changes nothing";
  manager()->removeConnection("zeta");
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed.first().first().toString(), QStringLiteral("zeta"));
  EXPECT_FALSE(manager()->containsConnection("zeta"));
  EXPECT_EQ(manager()->getMediaSession("zeta"), nullptr);
}

TEST_F(MediaManagerTest, HardwareSessionCountNeverGoesNegative) {
  manager()->hardwareSessionRelease();
  EXPECT_EQ(manager()->hardwareSession(), 0);
  manager()->hardwareSessionAddRef();
  manager()->hardwareSessionAddRef();
  manager()->hardwareSessionRelease();
  EXPECT_EQ(manager()->hardwareSession(), 1);
  manager()->hardwareSessionRelease();
  manager()->hardwareSessionRelease();
  EXPECT_EQ(manager()->hardwareSession(), 0);
}

// One host serves every device until its last reference goes; an abandoned host is forgotten
// but never released, so its blocked thread keeps what it uses.
TEST_F(MediaManagerTest, RenderHostLivesFromFirstUseToLastRelease) {
  AVMediaRenderHost* first = manager()->getHost(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager()->getHost(4), first) << "the second priority has no effect";
  first->addRef();
  first->addRef();
  QPointer<AVMediaRenderHost> watched(first);
  manager()->releaseHost(first);
  EXPECT_EQ(manager()->host(), first) << "one reference is left";
  manager()->releaseHost(nullptr);  // the current host
  EXPECT_EQ(manager()->host(), nullptr);
  EXPECT_TRUE(watched.isNull()) << "the last release deletes the host";

  AVMediaRenderHost* second = manager()->getHost(2);
  second->addRef();
  second->addRef();
  second->abandonThread(true);
  EXPECT_EQ(manager()->host(), nullptr) << "an abandoned host is not handed out";
  manager()->releaseHost(second);
  EXPECT_EQ(second->refCount(), 2);
  AVMediaRenderHost* third = manager()->getHost(2);
  EXPECT_NE(third, second);
  third->addRef();
  manager()->releaseHost(third);
  EXPECT_EQ(manager()->host(), nullptr);
}

TEST_F(MediaManagerTest, StandaloneWindowsOpenStepByStepAndUnregisterOnce) {
  std::vector<QPointer<CanvasContainerWindow>> windows;
  for (int i = 0; i < 3; ++i) {
    CanvasContainerWindow* window = manager()->getStandaloneContainerWindow(true);
    EXPECT_EQ(window->size(), QSize(840, 640));
    EXPECT_EQ(window->titleSize(), 40);
    manager()->registerNormalWindow(window);
    windows.emplace_back(window);
  }
  EXPECT_EQ(manager()->normalWinCount(), 3);
  const QPoint origin = windows[0]->pos();
  EXPECT_EQ(windows[1]->pos(), origin + QPoint(20, 20));
  EXPECT_EQ(windows[2]->pos(), origin + QPoint(40, 40));
  EXPECT_TRUE(manager()->hasAnyCastContainerWindow());

  CanvasContainerWindow stranger(40, 20, false);
  EXPECT_FALSE(manager()->unregisterNormalWindow(&stranger));
  EXPECT_TRUE(manager()->unregisterNormalWindow(windows[1]));
  EXPECT_FALSE(manager()->unregisterNormalWindow(windows[1]));
  EXPECT_EQ(manager()->normalWinCount(), 2);
  delete windows[1];
  manager()->closeNormalWindow();
  EXPECT_EQ(manager()->normalWinCount(), 0);
  EXPECT_FALSE(manager()->hasAnyCastContainerWindow());
  for (const auto& window : windows) delete window.data();
}

// The merge window lives while it shows a device; standalone windows are found first.
TEST_F(MediaManagerTest, MergeWindowClosesWithItsLastDevice) {
  CMediaSession* one = session("one", true);
  CMediaSession* two = session("two", true);
  CMediaSession* alone = session("alone", false);
  add("one", one);
  add("two", two);
  add("alone", alone);
  manager()->addMediaRender(nullptr, true, "one");
  manager()->addMediaRender(nullptr, true, "two");
  QPointer<CanvasContainerWindow> merged(manager()->mergeContainerWindow());
  ASSERT_FALSE(merged.isNull());
  EXPECT_EQ(manager()->mergedRenderCount(), 2);
  EXPECT_EQ(merged->deviceIds(), QStringList({"one", "two"}));
  EXPECT_FALSE(merged->cornerProportionalResizeUseVideoAspect()) << "several devices";

  CanvasContainerWindow* standalone = manager()->getStandaloneContainerWindow(false);
  manager()->registerNormalWindow(standalone);
  manager()->addMediaRender(standalone, false, "alone");
  EXPECT_EQ(manager()->findContainerWindowForDevice("alone"), standalone);
  EXPECT_EQ(manager()->findContainerWindowForDevice("two"), merged.data());
  EXPECT_EQ(manager()->findContainerWindowForDevice(""), nullptr);
  EXPECT_TRUE(manager()->removeMediaRender("alone")) << "a standalone window is its receiver's";

  CMediaSession* elsewhere = session("elsewhere", true);
  add("elsewhere", elsewhere);
  EXPECT_FALSE(manager()->removeMediaRender("elsewhere")) << "not in the merge window";

  EXPECT_TRUE(manager()->removeMediaRender("one"));
  EXPECT_EQ(manager()->mergeContainerWindow(), merged.data());
  EXPECT_EQ(manager()->mergedRenderCount(), 1);
  EXPECT_TRUE(manager()->removeMediaRender("two"));
  EXPECT_EQ(manager()->mergeContainerWindow(), nullptr);
  EXPECT_EQ(manager()->mergedRenderCount(), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(merged.isNull()) << "closed and deleted";
  EXPECT_TRUE(manager()->removeMediaRender("one")) << "no merge window left: nothing to do";
  EXPECT_EQ(manager()->mergedRenderCount(), 0);

  manager()->closeAllCastWindowsForLogout();
  EXPECT_FALSE(manager()->hasAnyCastContainerWindow());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// While the wall shows devices their normal presentation is hidden and their custom record
// areas end; id changes apply only their difference, and only while the wall is on.
TEST_F(MediaManagerTest, ScreenWallHidesPresentationsAndTracksItsDevices) {
  CMediaSession* d1 = session("D1");
  CMediaSession* d2 = session("D2");
  add("D1", d1);
  add("D2", d2);
  QSignalSpy custom(manager(), &MediaManager::signalCustomRecord);
  QSignalSpy shown1(d1, &CMediaSession::setPresentationWindowVisible);

  manager()->setScreenWallDeviceIDs({"D1", "D2"});
  EXPECT_EQ(custom.count(), 0) << "stored only while the wall is off";
  EXPECT_FALSE(manager()->isScreenWallDevice("D1"));

  manager()->setScreenWallEnabled(true);
  ASSERT_EQ(custom.count(), 2);
  QSet<QString> ended;
  for (const QList<QVariant>& call : custom) {
    ended.insert(call.at(0).toString());
    EXPECT_FALSE(call.at(1).toBool());
  }
  EXPECT_EQ(ended, QSet<QString>({"D1", "D2"}));
  ASSERT_EQ(shown1.count(), 1);
  EXPECT_EQ(shown1.first().at(0).toString(), QStringLiteral("D1"));
  EXPECT_FALSE(shown1.first().at(1).toBool());
  EXPECT_TRUE(manager()->isScreenWallDevice("D1"));
  EXPECT_FALSE(manager()->isScreenWallDevice(""));

  custom.clear();
  manager()->setScreenWallDeviceIDs({"D2", "D3"});
  ASSERT_EQ(custom.count(), 1);
  EXPECT_EQ(custom.first().at(0).toString(), QStringLiteral("D3"));

  QWidget wallClient;
  QWidget fallback;
  manager()->setScreenWallPopupMessageParent(&wallClient);
  EXPECT_EQ(manager()->resolvePopupMessageParent("D2", &fallback), &wallClient);
  EXPECT_EQ(manager()->resolvePopupMessageParent("D1", &fallback), &fallback);

  CMediaSession* late = session("late");
  QSignalSpy lateShown(late, &CMediaSession::setPresentationWindowVisible);
  add("late", late);
  ASSERT_EQ(lateShown.count(), 1) << "a device joining while the wall is on starts hidden";
  EXPECT_FALSE(lateShown.first().at(1).toBool());

  manager()->setScreenWallEnabled(false);
  EXPECT_FALSE(manager()->isScreenWallDevice("D2"));
  ASSERT_EQ(shown1.count(), 2);
  EXPECT_TRUE(shown1.last().at(1).toBool()) << "shown again";
  manager()->setScreenWallEnabled(true);
  EXPECT_FALSE(manager()->isScreenWallDevice("D2")) << "switching off emptied the ids";
  manager()->setScreenWallEnabled(false);
}

TEST_F(MediaManagerTest, RouteEntriesRefuseWithoutAdapterOrReceiver) {
  CastScreen::TargetDevice device;
  device.deviceId = QStringLiteral("phone");
  auto* adapter = reinterpret_cast<castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter*>(
      std::uintptr_t{0x10});  // never dereferenced: the starter only records it
  EXPECT_TRUE(MediaManager::routeReceivers().airPlay) << "the program's receivers by default";
  EXPECT_FALSE(manager()->ios_airplay_sdk_session_started(nullptr, device));
  manager()->setRouteReceiverStarters({});
  EXPECT_FALSE(manager()->ios_airplay_sdk_session_started(adapter, device)) << "no receiver";

  int airPlayStarts = 0;
  int dlnaStarts = 0;
  int rtmpStarts = 0;
  MediaManager::RouteReceiverStarters starters;
  starters.airPlay = [&](auto* given, const CastScreen::TargetDevice& target) {
    ++airPlayStarts;
    EXPECT_EQ(given, adapter);
    return target.deviceId == QStringLiteral("phone");
  };
  starters.dlna = [&](auto*) { ++dlnaStarts; };
  starters.rtmp = [&](auto*) { ++rtmpStarts; };
  manager()->setRouteReceiverStarters(starters);
  EXPECT_FALSE(manager()->ios_airplay_sdk_session_started(nullptr, device));
  EXPECT_TRUE(manager()->ios_airplay_sdk_session_started(adapter, device));
  device.deviceId = QStringLiteral("other");
  EXPECT_FALSE(manager()->ios_airplay_sdk_session_started(adapter, device));
  EXPECT_EQ(airPlayStarts, 2);
  manager()->dlna_sdk_session_started(nullptr);
  EXPECT_EQ(dlnaStarts, 1) << "the DLNA receiver handles its own failures";
  manager()->rtmp_sdk_session_started(nullptr);
  EXPECT_EQ(rtmpStarts, 0) << "a null RTMP adapter is ignored";

  int wiredStarts = 0;
  starters.iosWired = [&](auto*) { return ++wiredStarts > 0; };
  manager()->setRouteReceiverStarters(starters);
  castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverSessionAdapter unconfigured;
  EXPECT_FALSE(manager()->ios_wired_sdk_session_started(nullptr));
  EXPECT_FALSE(manager()->ios_wired_sdk_session_started(&unconfigured));
  EXPECT_EQ(wiredStarts, 0) << "an adapter without its start record is refused first";

  const QMetaObject* meta = manager()->metaObject();
  EXPECT_STREQ(meta->className(), "MediaManager");
  EXPECT_GE(meta->indexOfMethod("processPriority()"), 0);
  MediaManager::processPriority();  // Linux grants both permissions without asking
}

}  // namespace

namespace {

// The AirPlay route calls its receiver initializer on its own thread: the entry then runs on
// the cast manager's (GUI) thread while the route waits, and its answer comes back.
TEST_F(MediaManagerTest, AirPlayInitializerRunsTheEntryOnTheManagersThread) {
  WiredCastScreenManeger* wired = WiredCastScreenManeger::getInstance();
  manager();  // installs the media manager's entry
  std::atomic<int> entered{0};
  Qt::HANDLE entryThread = nullptr;
  MediaManager::RouteReceiverStarters starters;
  starters.airPlay = [&](auto*, const CastScreen::TargetDevice& device) {
    entryThread = QThread::currentThreadId();
    ++entered;
    return device.deviceId == QStringLiteral("accepted");
  };
  manager()->setRouteReceiverStarters(starters);
  const auto& initializer = wired->airPlayReceiverInitializer();
  ASSERT_TRUE(initializer);
  auto* adapter = reinterpret_cast<castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter*>(
      std::uintptr_t{0x10});

  CastScreen::TargetDevice device;
  device.deviceId = QStringLiteral("accepted");
  EXPECT_TRUE(initializer(adapter, device)) << "called on the manager's own thread: directly";
  EXPECT_EQ(entryThread, QThread::currentThreadId());

  std::atomic<int> answer{-1};
  std::thread route([&] {
    CastScreen::TargetDevice refused;
    refused.deviceId = QStringLiteral("refused");
    answer = initializer(adapter, refused) ? 1 : 0;
  });
  EXPECT_TRUE(zeph::testing::waitUntil(
      [&] {
        QCoreApplication::processEvents();
        return answer.load() >= 0;
      },
      zeph::testing::allowed(std::chrono::seconds(10))));
  route.join();
  EXPECT_EQ(answer.load(), 0);
  EXPECT_EQ(entered.load(), 2);
  EXPECT_EQ(entryThread, QThread::currentThreadId()) << "the route thread waited for the GUI";
}

}  // namespace
