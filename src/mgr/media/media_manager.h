// The media manager: the one object between the route adapters and the receivers. It starts a
// receiver for each new route session, and keeps what all receivers share: the render host,
// the hardware decode session counter, the registry of connected devices with their media
// sessions, the cast windows and the screen wall state.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include "av/session/media_session_info.h"
#include "services/cast_screen_service_common/cast_screen_types.h"

class AVMediaRenderHost;
class CMediaSession;
class CanvasContainerWindow;

namespace castlane_sdk_dlna {
class CastlaneSdkDlnaReceiverSessionAdapter;
}
namespace castlane_sdk_rtmp {
class CastlaneSdkRtmpReceiverSessionAdapter;
}
namespace castlane_sdk_ios_airplay {
class CastlaneSdkIosAirPlayReceiverSessionAdapter;
}
namespace castlane_sdk_ios_wired {
class CastlaneSdkIosWiredReceiverSessionAdapter;
}

class MediaManager : public QObject {
  Q_OBJECT

 public:
  // How each route's receiver is built once the entry's checks passed: each creates the
  // route's receiver with no parent and runs its init; a bool starter returns init's result
  // after cleaning up a failed receiver the way its route needs. The manager starts with
  // routeReceivers(); a route without a starter refuses its sessions.
  struct RouteReceiverStarters {
    std::function<void(castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter*)> dlna;
    std::function<void(castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter*)> rtmp;
    std::function<bool(castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter*,
                       const CastScreen::TargetDevice&)>
        airPlay;
    std::function<bool(castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverSessionAdapter*)> iosWired;
  };

  // Created on the first call, on the calling (GUI) thread; lives until the process ends.
  static MediaManager* getInstance();

  void setParent(QObject* parent) { parent_ = parent; }
  QObject* getParent() const { return parent_; }
  void setRouteReceiverStarters(RouteReceiverStarters starters);
  // The program's receivers of each route.
  static RouteReceiverStarters routeReceivers();

  // ---- Route entries (GUI thread) ----
  Q_INVOKABLE bool ios_airplay_sdk_session_started(
      castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter* adapter,
      const CastScreen::TargetDevice& device);
  Q_INVOKABLE bool ios_wired_sdk_session_started(
      castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverSessionAdapter* adapter);
  Q_INVOKABLE void dlna_sdk_session_started(
      castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter* adapter);
  Q_INVOKABLE void rtmp_sdk_session_started(
      castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter* adapter);

  // ---- Render host (GUI thread) ----
  // The current host, created with `priority` when there is none; the caller adds its
  // reference.
  AVMediaRenderHost* getHost(unsigned int priority);
  AVMediaRenderHost* host();
  // Null means the current host.
  void releaseHost(AVMediaRenderHost* host);

  // ---- Hardware decode sessions (any thread) ----
  int hardwareSession() const;
  void hardwareSessionAddRef();
  void hardwareSessionRelease();

  // ---- Session registry (any thread) ----
  void addConnection(const QString& deviceId, CMediaSession* session);
  void removeConnection(const QString& deviceId);
  bool containsConnection(const QString& deviceId) const;
  CMediaSession* getMediaSession(const QString& deviceId) const;
  int getUserHabit(const QString& deviceId) const;
  // A copy of the device's record; a default record without a session.
  MediaSessionInfo getMediaSessionInfomation(const QString& deviceId) const;
  // The records of every device, in the order the devices connected.
  QList<MediaSessionInfo> activeMediaSessionInfos() const;

  // ---- Cast windows (GUI thread) ----
  bool mergeWindow() const;
  CanvasContainerWindow* getMergeContainerWindow(bool visible);
  CanvasContainerWindow* getStandaloneContainerWindow(bool visible);
  void registerNormalWindow(CanvasContainerWindow* window);
  bool unregisterNormalWindow(CanvasContainerWindow* window);
  int normalWinCount() const { return static_cast<int>(normalWindows_.size()); }
  CanvasContainerWindow* mergeContainerWindow() const { return mergeWindow_; }
  int mergedRenderCount() const { return mergedRenderCount_; }
  void addMediaRender(CanvasContainerWindow* window, bool merged, const QString& deviceId);
  bool removeMediaRender(const QString& deviceId);
  void closeMergeWindow();
  void closeNormalWindow();
  void closeAllCastWindowsForLogout();
  CanvasContainerWindow* findContainerWindowForDevice(const QString& deviceId) const;
  void closeMediaRenderByDevice(const QString& deviceId);
  bool haveWindowsPushPinBtnClicked() const;
  bool hasAnyCastContainerWindow() const;

  // ---- Screen wall (flag and ids: any thread; the rest GUI thread) ----
  void setScreenWallEnabled(bool enabled);
  bool isScreenWallEnabled() const { return screenWallEnabled_.load(); }
  void setScreenWallDeviceIDs(const QSet<QString>& deviceIds);
  bool isScreenWallDevice(const QString& deviceId) const;
  void closeScreenWallDeviceTasks(const QSet<QString>& deviceIds);
  void restoreScreenWallDevicesToRecordDialog(const QSet<QString>& deviceIds);
  void setBasicCastingWindowsVisible(bool visible);
  void setScreenWallPopupMessageParent(QWidget* widget) { popupMessageParent_ = widget; }
  QWidget* resolvePopupMessageParent(const QString& deviceId, QWidget* fallback) const;

  // Asks for microphone and screen-capture permission once at start-up.
  Q_INVOKABLE static void processPriority();

 signals:
  void sign_connection_add(const QString& deviceId);
  void sign_connection_remove(QString deviceId);
  void signalCustomRecord(QString deviceId, bool enabled);
  void signalCustomRecordResult(QString deviceId, bool success, QRectF area);
  void sign_interactAnnotationStateChanged(bool active);
  void sign_recorder_start(QString deviceId);
  void sign_recorder_stop(QString deviceId);
  void signalFirstFrameArrived(QString deviceId, bool audioOnly);
  void signalRecordingStartedAuto(QString deviceId);

 public slots:
  // Opens the projection settings at `page`; the settings dialog is not part of the program
  // yet, so the request is only logged.
  void showProjectionSetting(const QString& page);

 private:
  MediaManager();
  ~MediaManager() override;

  struct Connection {
    CMediaSession* session = nullptr;
  };

  // Closes the teleprompter when no cast window is left; there is no teleprompter yet.
  void applyTeleprompterRule();
  void closeMergeWindowNow();

  QObject* parent_ = nullptr;
  RouteReceiverStarters starters_;
  QList<CanvasContainerWindow*> normalWindows_;
  CanvasContainerWindow* mergeWindow_ = nullptr;
  AVMediaRenderHost* renderHost_ = nullptr;
  int mergedRenderCount_ = 0;
  mutable std::mutex connectionsMutex_;
  std::map<QString, CMediaSession*> connections_;  // guarded by connectionsMutex_
  std::uint64_t connectionSequence_ = 0;           // guarded by connectionsMutex_
  std::atomic<bool> screenWallEnabled_{false};
  mutable std::mutex screenWallMutex_;
  QSet<QString> screenWallDeviceIds_;  // guarded by screenWallMutex_
  QPointer<QWidget> popupMessageParent_;
  mutable std::mutex hardwareSessionMutex_;
  int hardwareSessionCount_ = 0;  // guarded by hardwareSessionMutex_
};
