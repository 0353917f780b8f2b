// Asks the device service for this computer's cast code, on a thread of its own.
#pragma once

#include <QString>
#include <QThread>

#include "device/remote_device.h"

class CTaskGetScreenCastlaneInfo : public QThread {
  Q_OBJECT

 public:
  // What one request came back with; the countdown stays 9999 when the service names none.
  struct Result {
    long long expireCountdown = 9999;
    QString screenCastCode;
    int errorCode = 0;  // 0 success, 4 reply not JSON, 10000 + refusal, 30000 + transport
    QString errorMessage;
  };

  // `device` is this computer's record, `exchangeJson` its cast-exchange record.
  CTaskGetScreenCastlaneInfo(CRemoteDevice device, QString exchangeJson);

  // The blocking request itself ("lumiray/generatorTpcode.xhtml?", POST). Any thread.
  static Result request(const CRemoteDevice& device, const QString& exchangeJson);

 signals:
  // Emitted once, from the task's thread.
  void signalBoardCastlaneInfo(long long expireCountdown, QString screenCastCode, int errorCode,
                               QString errorMessage);

 protected:
  void run() override;

 private:
  const CRemoteDevice device;
  const QString exchangeJson;
};
