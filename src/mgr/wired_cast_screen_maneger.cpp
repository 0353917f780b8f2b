#include "mgr/wired_cast_screen_maneger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QMetaObject>
#include <QSysInfo>
#include <QThread>

#include <future>

#include "base/log_msg.h"
#include "common/backend_object.h"
#include "common/error_texts.h"
#include "common/os_sleep_manager.h"
#include "common/video_quality.h"
#include "config/settings.h"
#include "logger/WebLogger/log_worker.h"
#include "main/global_texts.h"
#include "mgr/client_version_state.h"
#include "mgr/connection_detail_record.h"
#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_manager_provider_bridge.h"
#include "services/cast_screen_service_common/ios_device_resolution_table.h"
#include "user/current_user.h"

namespace {

using namespace std::chrono_literals;
constexpr auto kDetailUploadInterval = 300000ms;
constexpr int kUpdateRequiredLevel = 3;

WiredCastScreenManeger::Environment programEnvironment() {
  WiredCastScreenManeger::Environment environment;
  environment.computerName = [] { return QSysInfo::machineHostName(); };
  environment.preventSleepSetting = [] { return Settings::instance()->getCastscreenSettingPreventSleepMode(); };
  environment.notifyUser = [](const QString& text) { QMessageBox::information(nullptr, QString(), text); };
  environment.castingAllowed = [] { return Settings::instance()->getAccountSecurityScreenProjectionMode() != 2; };
  environment.deviceClarityLevel = [](const QString& id) { return Settings::instance()->getDeviceClarityLevel(id); };
  environment.deviceFpsLevel = [](const QString& id) { return Settings::instance()->getDeviceFPSLevel(id); };
  environment.showSystemTime = [] { return Settings::instance()->getCastscreenSettingShowSystemTime(); };
  environment.connectionCode = [] { return g_nativeDeviceConnectionCode.get(); };
  environment.userId = [] { return currentUserSnapshot().userId(); };
  environment.sendUsageLog = [](int menuId, const Json::Value& more) {
    QLogWorker::sendRoreRezovLogWithMore(menuId, more);
  };
  environment.showDnsSdRepairDialog = [](int state) {
    QMessageBox::warning(nullptr, QString(),
                         QCoreApplication::translate("WiredCastScreenManeger",
                                                     "DNS-SD 服务不可用 (%1)，请修复后重启 iOS 无线投屏服务")
                             .arg(state));
  };
  environment.connectSurroundings = [](WiredCastScreenManeger* manager) {
    QObject::connect(Settings::instance(), &Settings::settingChanged, manager,
                     &WiredCastScreenManeger::onSettingChanged);
    QObject::connect(BackendObject::instance(), SIGNAL(signal_bonjourServiceState(int)), manager,
                     SLOT(slotBonjourServiceState(int)));
  };
  return environment;
}

bool clientUpdateRequired() { return ClientVersionState::instance().updateLevel() == kUpdateRequiredLevel; }
bool clientVersionLimited() { return ClientVersionState::instance().versionLimitCode() == 1; }

// Frame rate and short edge of the built-in video settings for the two ids (25 and 720 when the
// table has no entry).
castlane_sdk_ios_airplay::IosAirPlayMediaPolicyResult airPlayMediaPolicy(int fpsId, int qualityId) {
  int fps = 25;
  int bitRate = 1000000;
  int targetSize = 720;
  QueryMediaData2(4, 3, 1, fpsId, qualityId, &fps, &bitRate, &targetSize);
  return {fps, bitRate, targetSize};
}

}  // namespace

WiredCastScreenManeger::WiredCastScreenManeger(QObject* parent)
    : WiredCastScreenManeger(programEnvironment(), parent) {}

WiredCastScreenManeger::WiredCastScreenManeger(Environment environment, QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      dlna_(new castlane_sdk_dlna::CastlaneSdkDlnaRouteCutoverAdapter(this)),
      airPlay_(new castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayRouteCutoverAdapter(this)),
      rtmp_(new castlane_sdk_rtmp::CastlaneSdkRtmpManagerAdapter(this)),
      androidWired_(new castlane_sdk_android_wired::CastlaneSdkAndroidWiredRouteCutoverAdapter(this)),
      detailUploads_(new DetailUploadTimers(kDetailUploadInterval, this)) {
  CastScreen::registerCastScreenMetaTypes();
  qRegisterMetaType<User>("User");
  connectRoutes();
  connectAndroidWiredRoute();
  initIosWired();
}

WiredCastScreenManeger::~WiredCastScreenManeger() { stop(); }

WiredCastScreenManeger* WiredCastScreenManeger::getInstance() {
  static WiredCastScreenManeger* const manager = new WiredCastScreenManeger;  // lives to exit
  return manager;
}

void WiredCastScreenManeger::setAirPlayReceiverEntry(
    castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverMediaBridge::ReceiverInitializer entry) {
  QPointer<WiredCastScreenManeger> self(this);
  environment_.airPlayReceiverInitializer =
      [self, entry = std::move(entry)](
          castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter* adapter,
          const CastScreen::TargetDevice& device) {
        if (!self || !entry) return false;
        if (QThread::currentThread() == self->thread()) return entry(adapter, device);
        bool started = false;
        QMetaObject::invokeMethod(
            self.data(), [&] { started = entry(adapter, device); }, Qt::BlockingQueuedConnection);
        return started;
      };
  airPlay_->setReceiverInitializer(environment_.airPlayReceiverInitializer);
}

void WiredCastScreenManeger::connectRoutes() {
  using castlane_sdk_dlna::CastlaneSdkDlnaRouteCutoverAdapter;
  using castlane_sdk_rtmp::CastlaneSdkRtmpManagerAdapter;
  connect(dlna_, &CastlaneSdkDlnaRouteCutoverAdapter::signalReceiverSessionStarted, this,
          &WiredCastScreenManeger::signalDlnaSdkSessionStarted);
  connect(dlna_, &CastlaneSdkDlnaRouteCutoverAdapter::signalSessionTargetDeviceChanged, this,
          &WiredCastScreenManeger::signalSessionTargetDeviceChanged);
  connect(dlna_, &CastlaneSdkDlnaRouteCutoverAdapter::signalManagerUpdate, this,
          &WiredCastScreenManeger::handleDlnaSdkManagerUpdate);

  using castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayRouteCutoverAdapter;
  connect(airPlay_, &CastlaneSdkIosAirPlayRouteCutoverAdapter::signalSessionTargetDeviceChanged, this,
          &WiredCastScreenManeger::signalSessionTargetDeviceChanged);
  connect(airPlay_, &CastlaneSdkIosAirPlayRouteCutoverAdapter::signalManagerUpdate, this,
          &WiredCastScreenManeger::handleIosAirPlaySdkManagerUpdate);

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
  if (workerThread_.isRunning()) return;
  UsbDeviceTypes::registerDeviceInfoMetaType();
  if (environment_.connectSurroundings) environment_.connectSurroundings(this);
  workerThread_.start();
  workerThread_.dispatcher()([this] {
    startDlnaSdkRoute();
    startIosAirPlaySdkRoute();
    startRtmpSdkRoute();
  });
}

bool WiredCastScreenManeger::waitForStartup() {
  if (!workerThread_.isRunning()) return false;
  // Tasks run in order: once this one ran, every task posted before it has.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ran = done->get_future();
  workerThread_.dispatcher()([done] { done->set_value(); });
  ran.wait();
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

castlane_sdk_ios_airplay::IosAirPlayRouteConfig WiredCastScreenManeger::airPlayRouteConfig() const {
  return castlane_sdk_ios_airplay::IosAirPlayRouteConfig{environment_.computerName(), QString(), {30, 10, 30000, 3000}, 6};
}

castlane_sdk_ios_airplay::IosAirPlayPolicyHooks WiredCastScreenManeger::airPlayPolicyHooks() {
  castlane_sdk_ios_airplay::IosAirPlayPolicyHooks hooks;
  QPointer<castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayRouteCutoverAdapter> airPlay(airPlay_);
  hooks.serviceStarted = [airPlay] { return !airPlay.isNull() && airPlay->isStarted(); };
  hooks.clientUpdateRequired = &clientUpdateRequired;
  hooks.clientVersionLimited = &clientVersionLimited;
  hooks.userSignedIn = &currentUserLoggedIn;
  hooks.castingAllowed = environment_.castingAllowed;
  // The wired routes keep their sessions on the manager's thread: ask there.
  QPointer<WiredCastScreenManeger> self(this);
  hooks.deviceCastingOverWire = [self](const QString& key) {
    if (self.isNull()) return false;
    if (QThread::currentThread() == self->thread()) return self->findWiredConnectedByIdDesc(QString(), key);
    bool casting = false;
    QMetaObject::invokeMethod(
        self.data(), [&casting, self, key] { casting = !self.isNull() && self->findWiredConnectedByIdDesc(QString(), key); },
        Qt::BlockingQueuedConnection);
    return casting;
  };
  hooks.clarityLevel = environment_.deviceClarityLevel;
  hooks.fpsLevel = environment_.deviceFpsLevel;
  hooks.mediaPolicy = &airPlayMediaPolicy;
  hooks.resolutionForModel = [](const QString& model) {
    const QSize size = iosDeviceResolutionForModel(model);
    return castlane_sdk_ios_airplay::IosAirPlayResolution{size.width(), size.height()};
  };
  return hooks;
}

void WiredCastScreenManeger::startIosAirPlaySdkRoute() {
  if (airPlay_->isStarted()) return;
  loadIosDeviceResolutionTable();
  airPlayProviderThread_.start();
  airPlay_->setProviderResultDispatcher(airPlayProviderThread_.dispatcher());
  airPlay_->setPolicyHooks(airPlayPolicyHooks());
  airPlay_->setReceiverInitializer(environment_.airPlayReceiverInitializer);
  const castlane_sdk_ios_airplay::IosAirPlayRouteConfig config = airPlayRouteConfig();
  if (airPlay_->start(config)) {
    std::lock_guard lock(airPlayNameMutex_);
    airPlayAnnouncedName_ = config.serviceName;
  }
}

bool WiredCastScreenManeger::restartAirPlay() {
  const castlane_sdk_ios_airplay::IosAirPlayRouteConfig config = airPlayRouteConfig();
  const bool restarted = airPlay_->restart(config);
  if (restarted) {
    std::lock_guard lock(airPlayNameMutex_);
    airPlayAnnouncedName_ = config.serviceName;
  }
  return restarted;
}

void WiredCastScreenManeger::checkIosWirelessHostName() {
  if (!airPlay_->isStarted()) return;
  QString announced;
  {
    std::lock_guard lock(airPlayNameMutex_);
    announced = airPlayAnnouncedName_;
  }
  const QString name = environment_.computerName();
  // While a session is open the service keeps its name; the session's end checks again.
  if (!castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayManagerProviderBridge::shouldRestartForHostNameChange(
          airPlay_->hasAnySession(), announced, name)) {
    return;
  }
  LOG(INFO) << "AirPlay service name changes; restarting the service";
  restartAirPlay();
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
  workerThread_.stop();
  dlna_->setProviderResultDispatcher({});
  dlna_->stop();
  dlnaProviderThread_.stop();
  LOG(INFO) << "stage" << "airplay_service";
  airPlay_->setProviderResultDispatcher({});
  airPlay_->stop();
  airPlayProviderThread_.stop();
  LOG(INFO) << "stage" << "rtmp_service";
  rtmp_->stop();
  LOG(INFO) << "stage" << "ios_wired_service";
  iosWired_->stop();
  iosWiredUploads_->stopAll();
  detailUploads_->stopAll();
}

// ---- sessions --------------------------------------------------------------------------------

void WiredCastScreenManeger::closeSession(const CastScreen::TargetDevice& device) {
  switch (device.connectType) {
    case CastScreen::Rtmp: rtmp_->closeSession(device, ZEPHCC_RTMP_CLOSE_BY_HOST); break;
    case CastScreen::Dlna: dlna_->closeSession(device); break;
    case CastScreen::AirPlay: airPlay_->closeSession(device); break;
    case CastScreen::IosWired: iosWired_->closeSession(device); break;
    default: break;
  }
}

bool WiredCastScreenManeger::hasSessionConnect() const {
  return dlna_->hasAnySession() || airPlay_->hasAnySession() || rtmp_->hasAnySession() ||
         iosWired_->hasAnySession() || androidWired_->hasAnySession();
}

void WiredCastScreenManeger::closeReceiveCastSessionFromStartTime(quint64 startTime) {
  dlna_->closeStartedSessionsBefore(startTime);
  airPlay_->closeStartedSessionsBefore(startTime);
  rtmp_->closeStartedSessionsBefore(startTime);
  iosWired_->closeStartedSessionsBefore(startTime);
}

QList<quint64> WiredCastScreenManeger::getReceiveCastScreenStartTime() const {
  QList<quint64> times =
      dlna_->startedSessionStartTimes() + airPlay_->startedSessionStartTimes() + rtmp_->startedSessionStartTimes();
  for (qint64 time : iosWired_->startedSessionStartTimes()) times.append(static_cast<quint64>(time));
  return times;
}

// ---- route updates -----------------------------------------------------------------------------

void WiredCastScreenManeger::handleDlnaSdkManagerUpdate(const castlane_sdk_dlna::DlnaManagerUpdate& update) {
  if (update.noOtherActiveSession) queueSleepCheck();
  if (update.stopDetailUpload) detailUploads_->stop(update.sessionId);
  if (update.suppressed && !update.sessionFinished) return;
  if (update.sessionConnected) preventSleepWhileCasting();
  if (update.connectionSucceeded) uploadConnectionSucceeded(update.device);
  if (update.startDetailUpload) detailUploads_->start(update.sessionId, update.device);
  reportSessionChange(update.device, update.stateChanged ? std::optional<int>(update.state) : std::nullopt,
                      update.errorOccurred ? std::optional<int>(update.appCompatibleCode) : std::nullopt,
                      update.sessionFinished);
}

void WiredCastScreenManeger::handleIosAirPlaySdkManagerUpdate(
    const castlane_sdk_ios_airplay::IosAirPlayManagerUpdate& update) {
  using castlane_sdk_ios_airplay::IosAirPlayManagerAction;
  if (update.noOtherActiveSession) queueSleepCheck();
  if (update.stopTelemetry || update.sessionRemoved) detailUploads_->stop(update.sessionId);
  if (update.suppressed || update.closedSessionEvent) return;
  if (update.action == IosAirPlayManagerAction::ServiceError) {
    slot_ios_wireless_service_error(update.appCompatibleCode, update.device.deviceName, update.device.deviceId);
    return;
  }
  if (update.startDetailUpload) detailUploads_->start(update.sessionId, update.device);
  if (update.preventSleep) preventSleepWhileCasting();
  reportSessionChange(update.device, update.stateChanged ? std::optional<int>(update.state) : std::nullopt,
                      update.errorOccurred ? std::optional<int>(update.appCompatibleCode) : std::nullopt,
                      update.sessionFinished);
  if (update.checkHostName) checkIosWirelessHostName();
}

void WiredCastScreenManeger::reportSessionChange(const CastScreen::TargetDevice& device, std::optional<int> state,
                                                 std::optional<int> errorCode, bool finished) {
  if (state) emit signalSessionStateChanged(device, *state);
  if (errorCode) emit signalErrorOccurred(device, *errorCode, errorToString(*errorCode, device));
  if (finished) emit signalSessionFinished(device);
}

void WiredCastScreenManeger::handleRtmpError(const CastScreen::TargetDevice& device, int code) {
  reportSessionChange(device, std::nullopt, code, false);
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

// ---- usage log ------------------------------------------------------------------------------------

castlane_sdk_ios_wired::IosWiredDetailUploadFields WiredCastScreenManeger::detailFields(
    const UsbDeviceTypes::DeviceInfo& device) const {
  const auto text = [](const std::function<QString()>& source) { return source ? source() : QString(); };
  const auto level = [&device](const std::function<int(const QString&)>& source) {
    return source ? source(device.deviceId) : 0;
  };
  return castlane_sdk_ios_wired::buildIosWiredDetailUploadFields(
      device, text(environment_.connectionCode), text(environment_.userId), level(environment_.deviceClarityLevel),
      level(environment_.deviceFpsLevel), QDateTime::currentMSecsSinceEpoch());
}

void WiredCastScreenManeger::sendConnectionDetail(const castlane_sdk_ios_wired::IosWiredDetailUploadFields& fields) {
  if (environment_.sendUsageLog) environment_.sendUsageLog(kConnectionDetailEvent, connectionDetailRecord(fields));
}

void WiredCastScreenManeger::uploadDetailLog(const CastScreen::TargetDevice& device) {
  castlane_sdk_ios_wired::IosWiredDetailUploadFields fields = detailFields(UsbDeviceTypes::DeviceInfo(device));
  fields.controlType = device.connectType;
  sendConnectionDetail(fields);
}

void WiredCastScreenManeger::uploadConnectionSucceeded(const CastScreen::TargetDevice& device) {
  uploadDetailLog(device);
}

void WiredCastScreenManeger::uploadIosWiredSdkDetailLog(const UsbDeviceTypes::DeviceInfo& device) {
  sendConnectionDetail(detailFields(device));
}

// ---- sleep --------------------------------------------------------------------------------------------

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
  checkIosWirelessHostName();
  dlna_->restart(dlnaRouteConfig());
}

void WiredCastScreenManeger::slot_user_login_changed(User /*u*/, bool login, bool /*bExit*/) {
  if (login) return;
  detailUploads_->stopAll();
  iosWiredUploads_->stopAll();
  iosWired_->closeAllSessions();
  dlna_->closeAllSessions();
  rtmp_->closeAllSessions(ZEPHCC_RTMP_CLOSE_BY_HOST);
  airPlay_->closeAllSessions();
  androidWired_->closeAllSessions();
  for (const auto& session : legacySessions_) {
    if (!session.isNull()) session->close();
  }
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

void WiredCastScreenManeger::slot_ios_wireless_service_error(int error, QString devicename, QString deviceId,
                                                             QString errorMessage) {
  const QString text = errorMessage.isEmpty() ? errorToString(error) : errorMessage;
  LOG(WARNING) << "AirPlay service error" << error << devicename.toStdString() << deviceId.toStdString();
  if (environment_.notifyUser) environment_.notifyUser(devicename.isEmpty() ? text : devicename + QLatin1String(": ") + text);
}

void WiredCastScreenManeger::slot_reset_ios_service() {
  if (airPlay_->hasAnySession()) {
    if (environment_.notifyUser) environment_.notifyUser(tr("Please close the iOS wireless cast windows first."));
    return;
  }
  const bool restarted = restartAirPlay();
  if (environment_.notifyUser) {
    environment_.notifyUser(restarted ? tr("The iOS wireless cast service was restarted.")
                                      : tr("The iOS wireless cast service could not be restarted."));
  }
}

void WiredCastScreenManeger::slotBonjourServiceState(int state) {
  if (state != 0 && state != 3010) {
    if (environment_.showDnsSdRepairDialog) environment_.showDnsSdRepairDialog(state);
    return;
  }
  // DNS-SD works: the AirPlay route can announce itself (at once when it already runs).
  if (workerThread_.isRunning()) workerThread_.dispatcher()([this] { startIosAirPlaySdkRoute(); });
}
