#include "sdkAdapter/androidWired/castlane_sdk_android_wired_route_cutover_adapter.h"

#include "base/log_msg.h"

namespace castlane_sdk_android_wired {

using ReceiverAdapter = CastlaneSdkAndroidWiredReceiverSessionAdapter;

CastlaneSdkAndroidWiredRouteCutoverAdapter::CastlaneSdkAndroidWiredRouteCutoverAdapter(QObject* parent)
    : QObject(parent), sdkAdapter_(new CastlaneSdkAndroidWiredAdapter(this)) {
  qRegisterMetaType<ReceiverAdapter*>("castlane_sdk_android_wired::CastlaneSdkAndroidWiredReceiverSessionAdapter*");
  connect(sdkAdapter_, &CastlaneSdkAndroidWiredAdapter::signalManagerAction, this,
          &CastlaneSdkAndroidWiredRouteCutoverAdapter::handleManagerUiAction);
}

bool CastlaneSdkAndroidWiredRouteCutoverAdapter::connectDevice(const UsbDeviceTypes::DeviceInfo& device,
                                                               bool* driverNeeded) {
  if (driverNeeded != nullptr) *driverNeeded = false;
  LOG(INFO) << "Android wired route takes no accessory device yet" << device.deviceId.toStdString();
  return false;
}

void CastlaneSdkAndroidWiredRouteCutoverAdapter::driverInstallFinished(const UsbDeviceTypes::DeviceInfo& device,
                                                                       bool succeeded) {
  LOG(INFO) << "Android accessory driver install finished" << device.deviceId.toStdString() << succeeded;
}

ReceiverAdapter* CastlaneSdkAndroidWiredRouteCutoverAdapter::ensureReceiverAdapter(
    const QString& sessionId, const UsbDeviceTypes::DeviceInfo& device) {
  Session& session = sessions_[sessionId];
  if (!session.adapter.isNull()) return session.adapter.data();
  session.device = device;
  auto* adapter = new ReceiverAdapter(this);
  session.adapter = adapter;
  connect(adapter, &ReceiverAdapter::signalCloseRequested, this,
          [this, sessionId](CastScreen::CastScreenCloseFlag) { endSession(sessionId); });
  connect(adapter, &ReceiverAdapter::signalOtherCommandRequested, this, [sessionId](const proto::OtherCommand&) {
    LOG(INFO) << "Android wired command for a session without a library route" << sessionId.toStdString();
  });
  connect(adapter, &ReceiverAdapter::signalVideoOrientationRequested, this, [sessionId](int orientation) {
    LOG(INFO) << "Android wired orientation" << sessionId.toStdString() << orientation;
  });
  connect(adapter, &ReceiverAdapter::signalMediaErrorRequested, this, [this, sessionId](int error) {
    const auto found = sessions_.constFind(sessionId);
    if (found != sessions_.constEnd()) emit signalErrorOccurred(found->device, error, QString());
  });
  return adapter;
}

void CastlaneSdkAndroidWiredRouteCutoverAdapter::handleManagerUiAction(const AndroidWiredManagerUpdate& update) {
  emit signalManagerAction(update);
}

bool CastlaneSdkAndroidWiredRouteCutoverAdapter::closeSession(const CastScreen::TargetDevice& device) {
  for (auto it = sessions_.cbegin(); it != sessions_.cend(); ++it) {
    if (it.key() == device.connectSessionID || it->device.deviceId == device.deviceId) {
      endSession(it.key());
      return true;
    }
  }
  return false;
}

void CastlaneSdkAndroidWiredRouteCutoverAdapter::closeAllSessions() {
  for (const QString& sessionId : sessions_.keys()) endSession(sessionId);
}

void CastlaneSdkAndroidWiredRouteCutoverAdapter::endSession(const QString& sessionId) {
  const Session session = sessions_.take(sessionId);
  if (session.adapter.isNull()) return;
  emit session.adapter->signalSessionFinished();
  session.adapter->deleteLater();
}

}  // namespace castlane_sdk_android_wired
