// The wired side of the wired cast manager: the iOS wired and Android wired routes, the USB
// device slots, the legacy in-process sessions and the route error texts.

#include <QCoreApplication>
#include <QMetaObject>
#include <QUuid>

#include "base/log_msg.h"
#include "common/error_texts.h"
#include "common/video_quality.h"
#include "mgr/wired_cast_screen_maneger.h"
#include "services/cast_screen_service_common/ios_device_resolution_table.h"

namespace {

using namespace castlane_sdk_ios_wired;

constexpr int kIosWiredDetailIntervalMs = 300000;
constexpr int32_t kAppleDeviceType = 3;
constexpr int32_t kAccessoryDeviceType = 5;

QString text(const char* source) { return QCoreApplication::translate("WiredCastScreenManeger", source); }

// The target size of the built-in video settings for an iOS wired connection (720 when the
// table has no entry).
IosWiredMediaPolicyResult iosWiredMediaPolicy(int fpsId, int qualityId) {
  int fps = 25;
  int bitRate = 1000000;
  int targetSize = 720;
  QueryMediaData2(4, 1, 1, fpsId, qualityId, &fps, &bitRate, &targetSize);
  return {targetSize};
}

}  // namespace

// ---- iOS wired route ----------------------------------------------------------------------------

void WiredCastScreenManeger::initIosWired() {
  iosWired_ = new CastlaneSdkIosWiredRouteCutoverAdapter(this);
  iosWired_->setPolicyHooks(iosWiredPolicyHooks());
  iosWired_->setReceiverInitializer(
      [this](CastlaneSdkIosWiredReceiverSessionAdapter* adapter) { return initializeIosWiredReceiver(adapter); });
  connect(iosWired_, &CastlaneSdkIosWiredRouteCutoverAdapter::signalManagerUpdate, this,
          &WiredCastScreenManeger::handleIosWiredSdkManagerUpdate);
  connect(iosWired_, &CastlaneSdkIosWiredRouteCutoverAdapter::signalMediaError, this,
          [this](const QString&, const CastScreen::TargetDevice& device, int error) {
            emit signalErrorOccurred(device, error, errorToString(error, device));
          });
  connect(iosWired_, &CastlaneSdkIosWiredRouteCutoverAdapter::signalServiceError, this,
          [](zephcc_result_e result, const QString& message) {
            LOG(WARNING) << "iOS wired service error" << static_cast<int>(result) << message.toStdString();
          });
  iosWiredUploads_ = new IosWiredDetailUploadTracker(this, kIosWiredDetailIntervalMs);
  connect(iosWiredUploads_, &IosWiredDetailUploadTracker::signalUploadRequested, this,
          &WiredCastScreenManeger::uploadIosWiredSdkDetailLog);
  connect(iosWired_, &CastlaneSdkIosWiredRouteCutoverAdapter::signalVideoOrientationRequested, iosWiredUploads_,
          &IosWiredDetailUploadTracker::updateOrientation);
}

IosWiredPolicyHooks WiredCastScreenManeger::iosWiredPolicyHooks() {
  IosWiredPolicyHooks hooks;
  hooks.isDuplicateDevice = [this](const QString& identityText, const QString& deviceId) {
    return findWiredConnectedByIdDesc(identityText, deviceId);
  };
  hooks.createSessionId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
  hooks.deviceClarityLevel = environment_.deviceClarityLevel;
  hooks.deviceFpsLevel = environment_.deviceFpsLevel;
  hooks.mediaPolicy = &iosWiredMediaPolicy;
  hooks.resolutionForModel = [](const QString& productType) {
    const QSize size = iosDeviceResolutionForModel(productType);
    return IosWiredResolution{size.width(), size.height()};
  };
  hooks.showSystemTime = environment_.showSystemTime;
  hooks.auxiliaryStartFlag = [] { return true; };
  return hooks;
}

// Runs on the manager's thread directly; from another thread through a blocking call there.
bool WiredCastScreenManeger::initializeIosWiredReceiver(CastlaneSdkIosWiredReceiverSessionAdapter* adapter) {
  const auto initializer = environment_.iosWiredReceiverInitializer;
  if (!initializer) return false;
  if (QThread::currentThread() == thread()) return initializer(adapter);
  bool initialized = false;
  QMetaObject::invokeMethod(
      this, [&initialized, &initializer, adapter] { initialized = initializer(adapter); },
      Qt::BlockingQueuedConnection);
  return initialized;
}

bool WiredCastScreenManeger::connectDevice(const UsbDeviceTypes::DeviceInfo& device) {
  if (device.deviceType == kAppleDeviceType) return iosWired_->connectDevice(device);
  bool driverNeeded = false;
  const bool taken = androidWired_->connectDevice(device, &driverNeeded);
  if (taken && driverNeeded && environment_.installAccessoryDriver) environment_.installAccessoryDriver(device);
  return taken;
}

bool WiredCastScreenManeger::findWiredConnectedByIdDesc(const QString& identityText, const QString& deviceId) const {
  if (iosWired_->containsDuplicate(identityText, deviceId)) return true;
  for (const UsbDeviceTypes::DeviceInfo& device : usbDevices_) {
    // Starting or casting, in the USB device service's numbering.
    const bool connected = device.state == 1003 || device.state == 3 || device.state == 4;
    if (!connected) continue;
    if (identityText.isEmpty()) {
      // Asked by a device id alone: is that device casting over a cable?
      if (device.deviceId == deviceId) return true;
    } else if (device.deviceId != deviceId && device.identityText.compare(identityText, Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

void WiredCastScreenManeger::syncUsbState(const UsbDeviceTypes::DeviceInfo& device, int state) {
  for (UsbDeviceTypes::DeviceInfo& stored : usbDevices_) {
    if (stored.deviceId == device.deviceId) {
      stored.state = state;
      stored.connectSessionID = device.connectSessionID;
      stored.startTime = device.startTime;
    }
  }
  if (environment_.syncUsbSessionState) environment_.syncUsbSessionState(device, state);
}

void WiredCastScreenManeger::handleIosWiredSdkManagerUpdate(const IosWiredManagerUpdate& update) {
  if (update.checkSleepRelease) queueSleepCheck();
  if (update.staleEvent) return;
  if (update.stopDetailUpload) iosWiredUploads_->stop(update.sessionId);
  if (update.startDetailUpload) iosWiredUploads_->start(update.sessionId, update.device);
  if (update.syncUsbState || update.stateChanged) syncUsbState(update.device, update.state);
  if (update.connected) preventSleepWhileCasting();
  reportSessionChange(update.device, update.stateChanged ? std::optional<int>(update.state) : std::nullopt,
                      update.errorOccurred ? std::optional<int>(update.appCompatibleCode) : std::nullopt,
                      update.finished);
}

// ---- Android wired route -----------------------------------------------------------------------------

void WiredCastScreenManeger::connectAndroidWiredRoute() {
  using castlane_sdk_android_wired::CastlaneSdkAndroidWiredRouteCutoverAdapter;
  connect(androidWired_, &CastlaneSdkAndroidWiredRouteCutoverAdapter::signalSessionStateChanged, this,
          [this](const UsbDeviceTypes::DeviceInfo& device, int state) { emit signalSessionStateChanged(device, state); });
  connect(androidWired_, &CastlaneSdkAndroidWiredRouteCutoverAdapter::signalErrorOccurred, this,
          &WiredCastScreenManeger::handleAndroidWiredError);
  connect(androidWired_, &CastlaneSdkAndroidWiredRouteCutoverAdapter::signalUpdateSession, this,
          &WiredCastScreenManeger::signalUpdateSession);
  connect(androidWired_, &CastlaneSdkAndroidWiredRouteCutoverAdapter::signalSessionEventOccurred, this,
          [this](const UsbDeviceTypes::DeviceInfo& device, int event) { emit signalSessionEventOccurred(device, event); });
  connect(androidWired_, &CastlaneSdkAndroidWiredRouteCutoverAdapter::signalReceiverSessionStarted, this,
          &WiredCastScreenManeger::signalAndroidWiredSdkSessionStarted);
  connect(androidWired_, &CastlaneSdkAndroidWiredRouteCutoverAdapter::signalManagerAction, this,
          &WiredCastScreenManeger::handleAndroidWiredSdkManagerAction);
}

void WiredCastScreenManeger::handleAndroidWiredError(const UsbDeviceTypes::DeviceInfo& device, int code,
                                                     const QString& message) {
  QString shown = message;
  if (shown.isEmpty()) {
    shown = errorToString(code, device);
    LOG(WARNING) << "Android wired error had no UI message; fallback applied, code:" << code;
  }
  emit signalErrorOccurred(device, code, shown);
}

void WiredCastScreenManeger::handleAndroidWiredSdkManagerAction(
    const castlane_sdk_android_wired::AndroidWiredManagerUpdate& update) {
  if (update.syncSessionState) syncUsbState(update.device, update.state);
  if (update.removeDevice && environment_.removeUsbDevice) environment_.removeUsbDevice(update.device);
  if (update.preventSleep) preventSleepWhileCasting();
}

// ---- USB device slots --------------------------------------------------------------------------------

void WiredCastScreenManeger::slotNewUsbDevice(USBDeviceManager::DeviceInfo devInfo) {
  if (devInfo.deviceType == kAccessoryDeviceType) {
    bool driverNeeded = false;
    if (androidWired_->connectDevice(devInfo, &driverNeeded)) {
      if (driverNeeded && environment_.installAccessoryDriver) environment_.installAccessoryDriver(devInfo);
      return;
    }
  }
  usbDevices_.append(devInfo);
  emit signalNewSession(devInfo);
}

void WiredCastScreenManeger::slotNewAoaUsbDevice(USBDeviceManager::DeviceInfo devInfo) {
  bool driverNeeded = false;
  androidWired_->connectDevice(devInfo, &driverNeeded);
  if (driverNeeded && environment_.installAccessoryDriver) environment_.installAccessoryDriver(devInfo);
}

void WiredCastScreenManeger::slotRemoveUsbDevice(USBDeviceManager::DeviceInfo devInfo) {
  if (!devInfo.connectSessionID.isEmpty()) {
    iosWiredUploads_->stop(devInfo.connectSessionID);
    detailUploads_->stop(devInfo.connectSessionID);
  }
  // A device still registered or not yet in a session has nothing to close.
  const int state = devInfo.state;
  if (state != 1 && state != 2 && state != 1006 && state != 1007) slot_close_session(devInfo);
  usbDevices_.removeIf([&devInfo](const UsbDeviceTypes::DeviceInfo& stored) { return stored.deviceId == devInfo.deviceId; });
  emit signalRemoveSession(devInfo);
}

void WiredCastScreenManeger::slotUpdateUsbDevice(USBDeviceManager::DeviceInfo devInfo) {
  UsbDeviceTypes::DeviceInfo updated = devInfo;
  if (devInfo.deviceType == kAppleDeviceType) updated = iosWired_->mergeUsbRefresh(devInfo);
  for (UsbDeviceTypes::DeviceInfo& stored : usbDevices_) {
    if (stored.deviceId == updated.deviceId) stored = updated;
  }
  emit signalUpdateSession(updated);
}

void WiredCastScreenManeger::slotUsbStateChanged(USBDeviceManager::DeviceInfo devInfo, int state) {
  emit signalSessionStateChanged(devInfo, state);
}

void WiredCastScreenManeger::slotUsbEventOccurred(USBDeviceManager::DeviceInfo devInfo, int event) {
  emit signalSessionEventOccurred(devInfo, event);
}

void WiredCastScreenManeger::slotUsbErrorOccurred(USBDeviceManager::DeviceInfo devInfo, int error) {
  emit signalErrorOccurred(devInfo, error, errorToString(error, devInfo));
}

void WiredCastScreenManeger::slotAoaDriverInstallFinished(USBDeviceManager::DeviceInfo devInfo, bool succ) {
  androidWired_->driverInstallFinished(devInfo, succ);
}

void WiredCastScreenManeger::slot_close_session(const USBDeviceManager::DeviceInfo& dev) {
  if (dev.deviceType == kAppleDeviceType) {
    iosWired_->closeSession(dev);
    return;
  }
  if (androidWired_->closeSession(dev)) {
    if (!dev.connectSessionID.isEmpty()) detailUploads_->stop(dev.connectSessionID);
    return;
  }
  for (const auto& session : legacySessions_) {
    if (!session.isNull() && session->targetDevice().deviceId == dev.deviceId) session->close();
  }
}

// ---- legacy in-process sessions ----------------------------------------------------------------------

void WiredCastScreenManeger::addDevice(AbstractCastScreenSession* session) {
  if (session == nullptr) return;
  connect(session, &AbstractCastScreenSession::sessionFinished, this, &WiredCastScreenManeger::onSessionFinished,
          Qt::QueuedConnection);
  connect(session, &AbstractCastScreenSession::stateChanged, this, &WiredCastScreenManeger::onSessionStateChanged,
          Qt::QueuedConnection);
  connect(session, &AbstractCastScreenSession::eventOccurred, this, &WiredCastScreenManeger::onSessionEventOccurred,
          Qt::QueuedConnection);
  connect(session, &AbstractCastScreenSession::errorOccurred, this, &WiredCastScreenManeger::onSessionErrorOccurred,
          Qt::QueuedConnection);
  connect(session, &AbstractCastScreenSession::targetDeviceChanged, this,
          &WiredCastScreenManeger::onSessionTargetDeviceChanged, Qt::QueuedConnection);
  legacySessions_.append(session);
}

AbstractCastScreenSession* WiredCastScreenManeger::legacySender() const {
  return qobject_cast<AbstractCastScreenSession*>(sender());
}

void WiredCastScreenManeger::onSessionFinished() {
  AbstractCastScreenSession* session = legacySender();
  if (session == nullptr) return;
  emit signalSessionFinished(session->targetDevice());
  legacySessions_.removeIf([session](const QPointer<AbstractCastScreenSession>& held) { return held == session; });
  session->deleteLater();
}

void WiredCastScreenManeger::onSessionErrorOccurred(int code) {
  AbstractCastScreenSession* session = legacySender();
  if (session == nullptr) return;
  const CastScreen::TargetDevice device = session->targetDevice();
  emit signalErrorOccurred(device, code, errorToString(code, device));
}

void WiredCastScreenManeger::onSessionEventOccurred(int event) {
  if (AbstractCastScreenSession* session = legacySender()) emit signalSessionEventOccurred(session->targetDevice(), event);
}

void WiredCastScreenManeger::onSessionStateChanged(int state) {
  if (AbstractCastScreenSession* session = legacySender()) emit signalSessionStateChanged(session->targetDevice(), state);
}

void WiredCastScreenManeger::onSessionTargetDeviceChanged() {
  if (AbstractCastScreenSession* session = legacySender()) emit signalSessionTargetDeviceChanged(session->targetDevice());
}

// ---- error texts ----------------------------------------------------------------------------------------

QString WiredCastScreenManeger::errorToString(int code, const CastScreen::TargetDevice& device) const {
  const bool named = !device.deviceName.isEmpty();
  switch (code) {
    case 10003: return text("该设备已在通过数据线投屏");
    case 40013: return text("内存不足，投屏已停止");
    case 50004: return text("驱动安装失败，请重新插拔设备后重试");
    case 50005: return text("iOS 有线投屏启动失败，请重新插拔设备后重试");
    case 50006: return text("有线投屏超时，请重新插拔设备后重试");
    case 50007: return text("连接超时，请重启设备并在设备上点击“信任”");
    case 50009: return text("连接超时，请重新插拔设备");
    case 50010: return text("未找到设备，请检查数据线连接");
    case 50016: return text("设备数据异常，投屏已停止");
    case 50024: return text("设备意外断开连接");
    case 52005:
      return named ? text("无法与[%1]建立投屏: 不支持该 iOS 设备所使用的视频格式").arg(device.deviceName)
                   : text("iOS 无线投屏失败: 不支持该 iOS 设备所使用的视频格式");
    case 52007:
      return named ? text("与[%1]的投屏会话初始化音频解码器失败, 该连接将无法输出音频").arg(device.deviceName)
                   : text("iOS 无线投屏初始化音频解码器失败, 该连接将无法输出音频");
    case 59018: return text("RTMP 接收服务发生内部错误，请稍后重试");
    default: return convertErrorCodeToMsg(code);
  }
}
