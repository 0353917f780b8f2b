#include "mgr/wired_cast_screen_maneger.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QSysInfo>

#include "base/log_msg.h"
#include "common/error_texts.h"
#include "common/os_sleep_manager.h"
#include "config/settings.h"
#include "mgr/client_version_state.h"
#include "user/current_user_store.h"

namespace {

using namespace std::chrono_literals;
constexpr auto kDetailUploadInterval = 300000ms;
constexpr int kUpdateRequiredLevel = 3;

WiredCastScreenManeger::Environment programEnvironment() {
  WiredCastScreenManeger::Environment environment;
  environment.computerName = [] { return QSysInfo::machineHostName(); };
  environment.preventSleepSetting = [] { return Settings::instance()->getCastscreenSettingPreventSleepMode(); };
  environment.notifyUser = [](const QString& text) { QMessageBox::information(nullptr, QString(), text); };
  return environment;
}

bool clientUpdateRequired() { return ClientVersionState::instance().updateLevel() == kUpdateRequiredLevel; }

}  // namespace

WiredCastScreenManeger::WiredCastScreenManeger(QObject* parent)
    : WiredCastScreenManeger(programEnvironment(), parent) {}

WiredCastScreenManeger::WiredCastScreenManeger(Environment environment, QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      dlna_(new castlane_sdk_dlna::CastlaneSdkDlnaRouteCutoverAdapter(this)),
      rtmp_(new castlane_sdk_rtmp::CastlaneSdkRtmpManagerAdapter(this)),
      detailUploads_(new DetailUploadTimers(kDetailUploadInterval, this)) {
  CastScreen::registerCastScreenMetaTypes();
  qRegisterMetaType<User>("User");
  connectRoutes();
}

WiredCastScreenManeger::~WiredCastScreenManeger() { stop(); }

void WiredCastScreenManeger::connectRoutes() {
  using castlane_sdk_dlna::CastlaneSdkDlnaRouteCutoverAdapter;
  using castlane_sdk_rtmp::CastlaneSdkRtmpManagerAdapter;
  connect(dlna_, &CastlaneSdkDlnaRouteCutoverAdapter::signalReceiverSessionStarted, this,
          &WiredCastScreenManeger::signalDlnaSdkSessionStarted);
  connect(dlna_, &CastlaneSdkDlnaRouteCutoverAdapter::signalSessionTargetDeviceChanged, this,
          &WiredCastScreenManeger::signalSessionTargetDeviceChanged);
  connect(dlna_, &CastlaneSdkDlnaRouteCutoverAdapter::signalManagerUpdate, this,
          &WiredCastScreenManeger::handleDlnaSdkManagerUpdate);

  connect(rtmp_, &CastlaneSdkRtmpManagerAdapter::signalReceiverSessionStarted, this,
          &WiredCastScreenManeger::signalRtmpSdkSessionStarted);
  connect(rtmp_, &CastlaneSdkRtmpManagerAdapter::signalSessionStateChanged, this,
          &WiredCastScreenManeger::signalSessionStateChanged);
  connect(rtmp_, &CastlaneSdkRtmpManagerAdapter::signalSessionFinished, this,
          &WiredCastScreenManeger::signalSessionFinished);
  connect(rtmp_, &CastlaneSdkRtmpManagerAdapter::signalUiStateChanged, this,
          &WiredCastScreenManeger::signalRtmpUiStateChanged);
  connect(rtmp_, &CastlaneSdkRtmpManagerAdapter::signalErrorOccurred, this, &WiredCastScreenManeger::handleRtmpError);
  connect(rtmp_, &CastlaneSdkRtmpManagerAdapter::signalSessionTelemetryStarted, this,
          &WiredCastScreenManeger::startRtmpSdkTelemetry);
  connect(rtmp_, &CastlaneSdkRtmpManagerAdapter::signalSessionTelemetryStopped, this,
          &WiredCastScreenManeger::stopRtmpSdkTelemetry);

  connect(detailUploads_, &DetailUploadTimers::signalUploadRequested, this, &WiredCastScreenManeger::uploadDetailLog);
}

// ---- start and stop ------------------------------------------------------------------------

void WiredCastScreenManeger::init() {
  if (startupWorker_.joinable()) return;
  startupWorker_ = std::thread([this] {
    startDlnaSdkRoute();
    startRtmpSdkRoute();
  });
}

bool WiredCastScreenManeger::waitForStartup() {
  if (!startupWorker_.joinable()) return false;
  startupWorker_.join();
  return true;
}

castlane_sdk_dlna::DlnaRouteConfig WiredCastScreenManeger::dlnaRouteConfig() const {
  return castlane_sdk_dlna::DlnaRouteConfig{environment_.computerName(), 0};
}

void WiredCastScreenManeger::startDlnaSdkRoute() {
  dlnaProviderThread_.start();
  dlna_->setProviderResultDispatcher(dlnaProviderThread_.dispatcher());
  dlna_->setPolicyHooks(castlane_sdk_dlna::DlnaPolicyHooks{&clientUpdateRequired, &currentUserLoggedIn});
  dlna_->start(dlnaRouteConfig());
}

castlane_sdk_rtmp::RtmpServiceConfig WiredCastScreenManeger::rtmpServiceConfig() const {
  return castlane_sdk_rtmp::RtmpServiceConfig{9999, 0, 0};
}

bool WiredCastScreenManeger::startRtmpSdkRoute() {
  if (rtmp_->isStarted()) return true;
  rtmp_->setPolicyHooks(castlane_sdk_rtmp::RtmpPolicyHooks{&clientUpdateRequired, &currentUserLoggedIn});
  return rtmp_->start(rtmpServiceConfig());
}

castlane_sdk_rtmp::RtmpUiState WiredCastScreenManeger::rtmpUiState() const { return rtmp_->uiState(); }

void WiredCastScreenManeger::stop() {
  waitForStartup();
  dlna_->setProviderResultDispatcher({});
  dlna_->stop();
  dlnaProviderThread_.stop();
  LOG(INFO) << "stage" << "rtmp_service";
  rtmp_->stop();
  detailUploads_->stopAll();
}

// ---- sessions --------------------------------------------------------------------------------

void WiredCastScreenManeger::closeSession(const CastScreen::TargetDevice& device) {
  switch (device.connectType) {
    case CastScreen::Rtmp: rtmp_->closeSession(device, ZEPHCC_RTMP_CLOSE_BY_HOST); break;
    case CastScreen::Dlna: dlna_->closeSession(device); break;
    default: break;
  }
}

bool WiredCastScreenManeger::hasSessionConnect() const { return dlna_->hasAnySession() || rtmp_->hasAnySession(); }

void WiredCastScreenManeger::closeReceiveCastSessionFromStartTime(quint64 startTime) {
  dlna_->closeStartedSessionsBefore(startTime);
  rtmp_->closeStartedSessionsBefore(startTime);
}

QList<quint64> WiredCastScreenManeger::getReceiveCastScreenStartTime() const {
  return dlna_->startedSessionStartTimes() + rtmp_->startedSessionStartTimes();
}

QString WiredCastScreenManeger::errorToString(int code, const CastScreen::TargetDevice& /*device*/) const {
  return convertErrorCodeToMsg(code);
}

// ---- route updates -----------------------------------------------------------------------------

void WiredCastScreenManeger::handleDlnaSdkManagerUpdate(const castlane_sdk_dlna::DlnaManagerUpdate& update) {
  if (update.noOtherActiveSession) queueSleepCheck();
  if (update.stopDetailUpload) detailUploads_->stop(update.sessionId);
  if (update.suppressed && !update.sessionFinished) return;
  if (update.sessionConnected) preventSleepWhileCasting();
  if (update.connectionSucceeded) {
    LOG(INFO) << "DLNA connection succeeded" << update.device.deviceId.toStdString();
  }
  if (update.startDetailUpload) detailUploads_->start(update.sessionId, update.device);
  if (update.stateChanged) emit signalSessionStateChanged(update.device, update.state);
  if (update.errorOccurred) {
    emit signalErrorOccurred(update.device, update.appCompatibleCode,
                             errorToString(update.appCompatibleCode, update.device));
  }
  if (update.sessionFinished) emit signalSessionFinished(update.device);
}

void WiredCastScreenManeger::handleRtmpError(const CastScreen::TargetDevice& device, int code) {
  emit signalErrorOccurred(device, code, errorToString(code, device));
}

QString WiredCastScreenManeger::rtmpTelemetryKey(const QString& sessionId, qulonglong generation) {
  return QStringLiteral("rtmp:%1:%2").arg(sessionId).arg(generation);
}

void WiredCastScreenManeger::startRtmpSdkTelemetry(const QString& sessionId, qulonglong sessionGeneration,
                                                   const CastScreen::TargetDevice& device) {
  detailUploads_->start(rtmpTelemetryKey(sessionId, sessionGeneration), device);
}

void WiredCastScreenManeger::stopRtmpSdkTelemetry(const QString& sessionId, qulonglong sessionGeneration) {
  detailUploads_->stop(rtmpTelemetryKey(sessionId, sessionGeneration));
}

void WiredCastScreenManeger::uploadDetailLog(const CastScreen::TargetDevice& device) {
  // The usage-log worker takes these once it exists; until then the detail goes to the log.
  LOG(INFO) << "connection detail" << device.connectSessionID.toStdString() << "type" << device.connectType
            << "state" << device.state << "start" << device.startTime;
}

void WiredCastScreenManeger::preventSleepWhileCasting() {
  if (!environment_.preventSleepSetting || !environment_.preventSleepSetting()) return;
  OsSleepManager::getInstance().wakeMacScreenByUserActivity("Screen cast connected");
  OsSleepManager::getInstance().preventSleep("Application requires screen on");
}

void WiredCastScreenManeger::queueSleepCheck() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!hasSessionConnect()) OsSleepManager::getInstance().allowSleep();
      },
      Qt::QueuedConnection);
}

// ---- slots ---------------------------------------------------------------------------------------

void WiredCastScreenManeger::onSettingChanged(const QString& configureItem) {
  if (configureItem != QLatin1String("PcHostRemark")) return;
  dlna_->restart(dlnaRouteConfig());
}

void WiredCastScreenManeger::slot_user_login_changed(User /*u*/, bool login, bool /*bExit*/) {
  if (login) return;
  detailUploads_->stopAll();
  dlna_->closeAllSessions();
  rtmp_->closeAllSessions(ZEPHCC_RTMP_CLOSE_BY_HOST);
}

void WiredCastScreenManeger::slot_dlna_service_error(int /*err*/) {}

void WiredCastScreenManeger::slot_restart_dlna_service() {
  if (dlna_->hasAnySession()) {
    if (environment_.notifyUser) {
      environment_.notifyUser(tr("Please close the connected audio and video cast windows first."));
    }
    return;
  }
  dlna_->restart(dlnaRouteConfig());
}
