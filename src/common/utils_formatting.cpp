#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScreen>
#include <QTime>
#include <QWidget>
#include <QtDebug>

#include <cmath>

#include "common/utils.h"

namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = kKiB * 1024;
constexpr std::uint64_t kGiB = kMiB * 1024;

// The parts of a duration, the seconds taken as a 32-bit count as the callers always have.
struct Duration {
  int totalSeconds;
  int hours;
  int minutes;
  int seconds;
  int milliseconds;
};

Duration durationOf(std::uint64_t milliseconds) {
  const int total = static_cast<int>(milliseconds / 1000);
  return {total, total / 3600, (total % 3600) / 60, total % 60,
          static_cast<int>(milliseconds % 1000)};
}

QString twoDecimals(double value, const char* unit) {
  return QString::number(value, 'f', 2) + QLatin1Char(' ') + QLatin1String(unit);
}

QString translated(const char* text) { return QCoreApplication::translate("QObject", text); }

}  // namespace

int round_double(double value) {
  return static_cast<int>(value > 0.0 ? std::floor(value + 0.5) : std::ceil(value - 0.5));
}

QRectF Utils::normalize(const QRectF& rect, const QRectF& base) {
  return {(rect.x() - base.x()) / base.width(), (rect.y() - base.y()) / base.height(),
          rect.width() / base.width(), rect.height() / base.height()};
}

QRectF Utils::normalize(const QRectF& rect, const QSizeF& size) {
  return {rect.x() / size.width(), rect.y() / size.height(), rect.width() / size.width(),
          rect.height() / size.height()};
}

QRectF Utils::dpiAdjustedRect(const QRect& rect, double ratio) {
  const auto onGrid = [ratio](int value) { return round_double(ratio * value) / ratio; };
  return {onGrid(rect.left()) + 0.5 / ratio, onGrid(rect.top()) + 0.5 / ratio,
          onGrid(rect.width()) - 1.0 / ratio, onGrid(rect.height()) - 1.0 / ratio};
}

QRectF Utils::dpiAdjustedRect(const QRect& rect, const QWidget* widget) {
  const double ratio = widget ? widget->devicePixelRatioF()
                              : QGuiApplication::primaryScreen()->devicePixelRatio();
  return dpiAdjustedRect(rect, ratio);
}

QString Utils::formatFileSize(std::uint64_t bytes) {
  if (bytes < kKiB) return QString::number(bytes) + QStringLiteral(" B");
  if (bytes < kMiB) return twoDecimals(double(bytes) / kKiB, "KB");
  if (bytes < kGiB) return twoDecimals(double(bytes) / kMiB, "MB");
  return twoDecimals(double(bytes) / kGiB, "GB");
}

QString Utils::formatTimestamp(std::uint64_t milliseconds) {
  const QTime time = QTime(0, 0).addMSecs(static_cast<int>(milliseconds));
  return time.toString(milliseconds >= 3600000 ? QStringLiteral("hh:mm:ss.zzz")
                                               : QStringLiteral("mm:ss.zzz"));
}

QString Utils::CovTime(const std::uint64_t& milliseconds) {
  const Duration d = durationOf(milliseconds);
  return QString::asprintf("%02d:%02d", d.totalSeconds / 60, d.seconds);
}

QString Utils::CovTime2(const std::uint64_t& milliseconds) {
  const Duration d = durationOf(milliseconds);
  if (d.totalSeconds < 3600) return QString::asprintf("%02d:%02d", d.minutes, d.seconds);
  return QString::asprintf("%02d:%02d:%02d", d.hours, d.minutes, d.seconds);
}

QString Utils::ConvertTime(const std::uint64_t& milliseconds) {
  const Duration d = durationOf(milliseconds);
  return QString::asprintf("%02d:%02d:%02d", d.hours, d.minutes, d.seconds);
}

QString Utils::ConvertTime2(const std::uint64_t& milliseconds) {
  const Duration d = durationOf(milliseconds);
  return QString::asprintf("%02d:%02d:%02d.%03d", d.hours, d.minutes, d.seconds,
                           d.milliseconds);
}

namespace {

// Hours and minutes of `seconds` within its day; `seconds` keeps the leftover seconds.
std::pair<std::int64_t, std::int64_t> splitWithinDay(std::int64_t& seconds) {
  const std::int64_t withinDay = seconds % 604800 % 86400;
  seconds = withinDay % 60;
  return {withinDay / 3600, (withinDay % 3600) / 60};
}

}  // namespace

QString Utils::ConvertTimeLeft(std::int64_t& seconds) {
  if (seconds < 0) return translated("未知");
  const auto [hours, minutes] = splitWithinDay(seconds);
  return translated("%1小时%2分").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

QString Utils::ConvertTimeLeft2(std::int64_t& seconds) {
  if (seconds < 0) return translated("未知");
  const auto [hours, minutes] = splitWithinDay(seconds);
  const auto part = [](std::int64_t value, const char* unit) {
    return QStringLiteral(" %1 %2").arg(value).arg(translated(unit));
  };
  QString text;
  if (hours > 0) text += part(hours, "小时");
  if (minutes > 0) text += part(minutes, "分钟");
  if (hours == 0 && seconds > 0) text += part(seconds, "秒");
  return text;
}

QByteArray Utils::jsonToString(const QJsonValue& value) {
  if (value.isArray()) return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
  if (value.isObject()) return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
  return QJsonDocument().toJson();
}

QJsonValue Utils::stringToJson(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) qDebug() << error.errorString();
  if (document.isObject()) return document.object();
  if (document.isArray()) return document.array();
  return QJsonValue();
}

QByteArray Utils::readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QString Utils::md5(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Md5);
  while (!file.atEnd()) {
    const QByteArray block = file.read(4096);
    if (block.isEmpty()) break;
    hash.addData(block);
  }
  return QString::fromLatin1(hash.result().toHex()).toUpper();
}

QString Utils::md5(const char* data, int length) {
  const QByteArray digest = QCryptographicHash::hash(
      QByteArrayView(data, data ? std::max(length, 0) : 0), QCryptographicHash::Md5);
  return QString::fromLatin1(digest.toHex()).toUpper();
}
