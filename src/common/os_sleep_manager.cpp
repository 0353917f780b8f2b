#include "common/os_sleep_manager.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDebug>
#include <QStringDecoder>

#include <optional>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// A screen saver service that hangs must not hold a cast manager for D-Bus's 25 s default.
constexpr int kCallTimeoutMs = 5000;
constexpr char kDefaultApplicationName[] = "ZephLumiray";

QDBusMessage screenSaverCall(const QString& method) {
  return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

// The reason as text; nothing for a null pointer or bytes that are not UTF-8.
std::optional<QString> reasonText(const char* reason) {
  if (reason == nullptr) {
    return std::nullopt;
  }
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder.decode(QByteArrayView(reason));
  if (decoder.hasError()) {
    return std::nullopt;
  }
  return text;
}

QString applicationName() {
  const QString name = QCoreApplication::applicationName();
  return name.isEmpty() ? QString::fromLatin1(kDefaultApplicationName) : name;
}

}  // namespace

OsSleepManager& OsSleepManager::getInstance() {
  static OsSleepManager instance(QDBusConnection::sessionBus());
  // Qt's D-Bus connections close with the application object, before static objects are
  // destroyed; routines added after the bus was opened run before that, in reverse order.
  static const bool releaseWithApplication = [] {
    qAddPostRoutine([] { getInstance().releaseAtExit(); });
    return true;
  }();
  Q_UNUSED(releaseWithApplication);
  return instance;
}

void OsSleepManager::releaseAtExit() {
  std::lock_guard<std::mutex> lock(lock_);
  if (preventing_) {
    allowSleepLocked();
  }
}

OsSleepManager::OsSleepManager(const QDBusConnection& bus) : bus_(bus) {}

OsSleepManager::~OsSleepManager() {
  releaseAtExit();
}

bool OsSleepManager::preventSleep(const char* reason) {
  std::lock_guard<std::mutex> lock(lock_);
  if (preventing_) {
    qDebug() << "Already preventing sleep.";
    return true;
  }
  const std::optional<QString> name = reasonText(reason);
  if (!name) {
    qDebug() << "Failed to create CFString for reason.";
    return false;
  }
  QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
  call << applicationName() << *name;
  const QDBusReply<uint> reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
  if (!reply.isValid()) {
    qDebug().noquote() << "Failed to create sleep assertion. Error:" << reply.error().name();
    return false;
  }
  assertionId_ = reply.value();
  preventing_ = true;
  qDebug() << "Successfully prevented sleep. Assertion ID:" << assertionId_;
  return true;
}

bool OsSleepManager::allowSleep() {
  std::lock_guard<std::mutex> lock(lock_);
  return allowSleepLocked();
}

bool OsSleepManager::allowSleepLocked() {
  if (!preventing_) {
    qDebug() << "Not preventing sleep, nothing to release.";
    return true;
  }
  QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
  call << assertionId_;
  const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    qDebug().noquote() << "Failed to release sleep assertion. Error:" << reply.errorName();
    return false;
  }
  assertionId_ = 0;
  preventing_ = false;
  qDebug() << "Successfully released sleep assertion.";
  return true;
}

bool OsSleepManager::wakeMacScreenByUserActivity(const char* /*reason*/) {
  std::lock_guard<std::mutex> lock(lock_);
  const QDBusMessage reply =
      bus_.call(screenSaverCall(QStringLiteral("SimulateUserActivity")), QDBus::Block,
                kCallTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}
