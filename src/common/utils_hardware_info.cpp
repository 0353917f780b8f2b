#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtDebug>

#include <algorithm>
#include <mutex>
#include <optional>

#include "common/system_root.h"
#include "common/utils.h"

namespace {

// The whole of a small system file below the system root; nullopt when it cannot be read.
std::optional<QByteArray> readSystemFile(const QString& absolutePath) {
  QFile file(systemPath(absolutePath));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

QString trimmedSystemText(const QString& absolutePath) {
  const auto bytes = readSystemFile(absolutePath);
  return bytes ? QString::fromUtf8(*bytes).trimmed() : QString();
}

// The value after "<key>:" on the first line that starts with `key` (as /proc writes them).
std::optional<QByteArray> procValue(const QByteArray& text, const QByteArray& key) {
  for (const QByteArray& line : text.split('\n')) {
    const int colon = line.indexOf(':');
    if (colon < 0 || line.left(colon).trimmed() != key) continue;
    return line.mid(colon + 1).trimmed();
  }
  return std::nullopt;
}

// "KEY=value" lines of a uevent file.
QString ueventValue(const QByteArray& text, const QByteArray& key) {
  for (const QByteArray& line : text.split('\n')) {
    if (line.startsWith(key + '=')) return QString::fromUtf8(line.mid(key.size() + 1)).trimmed();
  }
  return {};
}

std::mutex& boardLock() {
  static std::mutex lock;
  return lock;
}

QString& boardText() {
  static QString text;  // boardLock()
  return text;
}

}  // namespace

std::string Utils::GetCPUInfo() {
  const auto cpuinfo = readSystemFile(QStringLiteral("/proc/cpuinfo"));
  if (!cpuinfo) return {};
  const auto model = procValue(*cpuinfo, "model name");
  return model ? model->toStdString() : std::string();
}

std::string Utils::GetMemoryInfo() {
  const auto meminfo = readSystemFile(QStringLiteral("/proc/meminfo"));
  const auto total = meminfo ? procValue(*meminfo, "MemTotal") : std::nullopt;
  bool ok = false;
  // "8388608 kB": the kernel's kB are KiB.
  const quint64 kib = total ? total->split(' ').first().toULongLong(&ok) : 0;
  if (!ok) {
    qWarning("failed to read the memory size from /proc/meminfo.");
    return {};
  }
  const quint64 bytes = kib * 1024;
  return QStringLiteral("%1 GB (%2 bytes)")
      .arg(QString::number(double(bytes) / double(1ULL << 30), 'f', 2), QString::number(bytes))
      .toStdString();
}

QString Utils::getHardDiskInfo() {
  // Each call lists the disks anew, so repeated calls never repeat a name.
  QString disks;
  const QDir block(systemPath(QStringLiteral("/sys/block")));
  for (const QString& name : block.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString model = trimmedSystemText(QStringLiteral("/sys/block/%1/device/model").arg(name));
    if (!model.isEmpty()) disks += model + QLatin1Char(';');
  }
  return disks;
}

QString Utils::getBaseBoardInfo() {
  const QString product = trimmedSystemText(QStringLiteral("/sys/class/dmi/id/product_name"));
  std::lock_guard lock(boardLock());
  if (!product.isEmpty()) boardText() = product;
  return boardText();
}

std::vector<std::wstring> Utils::GetDisplayCardInfo() {
  // card0, card1, ... ; connector entries such as card0-HDMI-A-1 are not cards.
  static const QRegularExpression kCardName(QStringLiteral("^card(\\d+)$"));
  const QDir drm(systemPath(QStringLiteral("/sys/class/drm")));
  QStringList cards;
  for (const QString& name : drm.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (kCardName.match(name).hasMatch()) cards.append(name);
  }
  if (cards.isEmpty()) return {};
  const auto number = [](const QString& card) { return card.mid(4).toInt(); };
  const QString first = *std::min_element(cards.begin(), cards.end(),
      [&](const QString& a, const QString& b) { return number(a) < number(b); });
  const auto uevent = readSystemFile(QStringLiteral("/sys/class/drm/%1/device/uevent").arg(first));
  if (!uevent) return {};
  const QString driver = ueventValue(*uevent, "DRIVER");
  const QString pciId = ueventValue(*uevent, "PCI_ID");
  QString description = driver;
  if (!pciId.isEmpty()) {
    description = driver.isEmpty() ? pciId : QStringLiteral("%1 (%2)").arg(driver, pciId);
  }
  if (description.isEmpty()) return {};
  return {description.toStdWString()};
}
