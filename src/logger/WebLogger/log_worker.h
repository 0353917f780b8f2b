#ifndef ZEPH_LOGGER_WEBLOGGER_LOG_WORKER_H
#define ZEPH_LOGGER_WEBLOGGER_LOG_WORKER_H

#include <QObject>
#include <QString>

#include <json/value.h>

#include <functional>
#include <memory>
#include <mutex>

#include "device/remote_device.h"
#include "logger/WebLogger/usage_log_sender.h"
#include "logger/WebLogger/usage_record.h"
#include "user/user.h"

// Collects usage records of the program (which control was used, the result of an
// operation, a beat while the user is active) and uploads each to the log service, one
// request per record, from a thread of its own. The builders run on any thread and return
// at once; the record is enriched with this computer's identity, hardware, locale and a
// snapshot of the main settings, encoded with the log codec and posted on the log thread.
//
// Wiring (the start-up controller): move the worker to its thread and connect
// sinSendTextLog, sinSendTextLogBlock and signalSendUserOperateLog to their slots with
// queued connections; the blocking hand-over of the quit waits itself, at most 1500 ms.
class QLogWorker : public QObject {
  Q_OBJECT

 public:
  // What the worker reaches outside itself; the program uses the defaults.
  struct Environment {
    // The channel file; default "<application directory>/source.dat".
    QString channelFile;
    // Makes the sender of one upload; default libcurl.
    std::function<std::unique_ptr<UsageLogSender>()> makeSender;
  };
  // Applies to records processed from now on.
  static void setEnvironment(Environment environment);

  static constexpr int kUserActiveBeatId = 10000;
  static constexpr int kLiveSoftwareId = 10001;
  static constexpr int kOtherSoftwareId = 10002;

  // The one worker, made on first use; it lives until the process ends.
  static QLogWorker* getInstance();

  // ---- Record builders (any thread; nothing happens while logging is off) ----
  static void sendRoreRezovLog(int menuId);
  // A copy of `more` with "type" 38 and "menuid" set over it.
  static void sendRoreRezovLogWithMore(int menuId, const Json::Value& more);
  static void sendEasyResultLog(int menuId, int resultCode, const QString& resultMsg);
  // The result record, then every member of `more` that is not an object copied over it.
  static void sendEasyResultLogWithMore(int menuId, int resultCode, const Json::Value& more);
  static void sendUserActiveBeatLog();
  static void sendUserUnActiveBeatLog();
  static void sendLog(const Json::Value& record);
  static void sendUserOperateLog(const Json::Value& record, const User& user);

  // Enriches an easy record and hands it to the log thread.
  void emitEasyLog(Json::Value record);
  void emitUserLog(Json::Value record, const User& user);
  // Adds the machine members: connection code, platform, protocol version, device,
  // locale and settings snapshot.
  static void appendMechineInfo(Json::Value& record, const CRemoteDevice* device);

  // Logging off stops every further record and ends a transfer under way.
  static void disable(bool off);
  static bool isEnabled();
  // From now on records are handed over with a wait (the quit's last records).
  static void blockExec();
  // Ends the log thread's event loop.
  static void emitQuti();

 signals:
  void sinSendTextLog(UsageRecord record);
  void sinSendTextLogBlock(UsageRecord record);
  void signalSendUserOperateLog(UsageRecord record, User user);
  void quitPrivate();

 public slots:
  void slotProcessTextLog(const UsageRecord& record);
  void slotProcessSendUserOperateLog(const UsageRecord& record, const User& user);
  void slotQuitPrivate();

 private:
  QLogWorker();

  // Whether records may still be handed to the worker's thread.
  bool threadTakesRecords() const;
  // The channel code: the first line of the channel file, read once per process.
  QString channelType();

  const QByteArray m_pcIdentifier;
  const QByteArray m_clientVersion;
  const QByteArray m_systemVersion;
  const QByteArray m_clientSession;

  // This computer's device record: written on the builders' threads, read on the log
  // thread, so always copied under the lock.
  std::mutex m_deviceLock;
  CRemoteDevice m_device;  // guarded by m_deviceLock
};

// The system version in the usage log's form, "<version>_0_64", at most 63 characters.
QString get_fmt_system_version();

#endif  // ZEPH_LOGGER_WEBLOGGER_LOG_WORKER_H
