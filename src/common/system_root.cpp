#include "common/system_root.h"

#include <QDir>

#include <mutex>

namespace {

std::mutex& rootLock() {
  static std::mutex lock;
  return lock;
}

QString& rootText() {
  static QString root = QStringLiteral("/");
  return root;
}

}  // namespace

QString systemRoot() {
  std::lock_guard lock(rootLock());
  return rootText();
}

void setSystemRoot(const QString& root) {
  std::lock_guard lock(rootLock());
  rootText() = root;
}

QString systemPath(const QString& absolutePath) {
  return QDir::cleanPath(systemRoot() + QLatin1Char('/') + absolutePath);
}
