#ifndef ZEPH_NETWORK_MSG_FORWARD_CENTER_H
#define ZEPH_NETWORK_MSG_FORWARD_CENTER_H

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSharedPointer>
#include <QString>

#include "UI/controllers/user_notify.h"
#include "device/remote_device.h"
#include "user/trust_user_info.h"

// The program-wide meeting point for notices that many parts follow: parts that do not
// include the sender listen here instead. It only carries signals; senders emit them or
// relay their own signals into them.
class CMsgForwardCenter : public QObject {
  Q_OBJECT

 public:
  // What happened to the trusted-user entry a change notice carries.
  enum TrustListChangedFlag { TrustListAdd = 0, TrustListRemove = 1, TrustListUpdate = 2 };
  Q_ENUM(TrustListChangedFlag)

  // Created on first use; lives until the process ends.
  static CMsgForwardCenter* instance();

 signals:
  // The automatic-recording choice changed.
  void signalSetAutoStartRecord(bool on);
  // A family of settings changed (the settings store's family code).
  void signalSettingChanged(int settingType);
  // A new watermark image and its placement; an empty device id means the global one.
  void signalWatermarkUpdate(QImage image, QRectF rect, int alignmentH, int alignmentV,
                             int showType, int alpha, float zoomValue, const QString& deviceId);

  // ---- Messaging server (the MQTT worker relays its signals here) ----
  void signalConnected();
  void signalDisconnect();
  void signalErr(int code, QString text);
  // 0 connecting, 1 reconnecting, 2 connected, 3 disconnected, 4 failed.
  void signalConnectStepChanged(int step);
  void signalP2pMessageReceived(QString topic, QString sender, QString text);
  // The "params" object of a user notice, as compact JSON text.
  void signalMqttUserNotify(QString params);
  // This computer's device record as the device service returned it at registration.
  void signalGetNativeDevInfoFromMqtt(CRemoteDevice device);
  // Asks the MQTT worker to disconnect and end.
  void signalQuitMqttConnect();
  // A peer message for the MQTT worker to publish (peer client id, text).
  void signalSendMessage(QString clientId, QString text);
  void signalDeviceOnlineStateChanged(CRemoteDevice device, bool online);
  void signalDeviceInfoChanged(CRemoteDevice device);
  // The account was changed on the server; the remembered sign-in no longer holds.
  void signalUserExchangePassword(int action);
  void signalUserLoginListChanged(int action);
  // The pending-operations text of the registration reply.
  void signalUserLogoutCommand(QString command);

  // ---- Account (relayed from the main window) ----
  void signalUserNotify(QSharedPointer<CUserNotifyBase> notice);
  void signalUserControlResult(int type, QString reply);
  // One trusted-user entry changed; sent once the new list is stored.
  void signalTrustUserChanged(TrustUserInfo info, CMsgForwardCenter::TrustListChangedFlag flag);
  // The signed-in user's login token changed (user id, token).
  void signalUserLoginTokenChanged(QString userId, QString token);

 private:
  CMsgForwardCenter() = default;
};

#endif  // ZEPH_NETWORK_MSG_FORWARD_CENTER_H
