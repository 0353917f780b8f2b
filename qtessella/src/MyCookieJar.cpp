#include "qtessella/MyCookieJar.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QMutex domainLock;
QString loginDomain;

// The folder is the user's own: cookies are credentials.
bool ensurePrivateFolder(const QString &path) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) return false;
  return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

MyCookieJar::MyCookieJar(QObject *parent) : QNetworkCookieJar(parent) {}

QString MyCookieJar::cookieFilePath() {
  return QDir::toNativeSeparators(
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
      QStringLiteral("/cache/cookie.txt"));
}

void MyCookieJar::setLoginCookieDomain(const QString &domain) {
  const QMutexLocker locker(&domainLock);
  loginDomain = domain;
}

QString MyCookieJar::loginCookieDomain() {
  const QMutexLocker locker(&domainLock);
  return loginDomain;
}

void MyCookieJar::load() {
  const QString path = cookieFilePath();
  if (!ensurePrivateFolder(path)) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return;
  file.setPermissions(kOwnerOnly);
  const QByteArray text = file.readAll();
  file.close();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  QList<QNetworkCookie> kept;
  for (const QNetworkCookie &cookie : QNetworkCookie::parseCookies(text)) {
    // An expired cookie stays dead: saving again must not push it back into the future.
    if (!cookie.isSessionCookie() && cookie.expirationDate() <= now) continue;
    kept.append(cookie);
  }
  setAllCookies(kept);
}

void MyCookieJar::save() {
  QList<QNetworkCookie> stored;
  {
    MyCookieJar fromFile;
    fromFile.load();
    stored = fromFile.mycookies();
  }
  QList<QNetworkCookie> current = mycookies();
  QList<QNetworkCookie> merged;
  merged.reserve(stored.size() + current.size());
  for (const QNetworkCookie &old : stored) {
    const auto partner = std::find_if(current.begin(), current.end(), [&](const auto &cookie) {
      return cookie.domain() == old.domain() && cookie.path() == old.path();
    });
    if (partner != current.end()) {
      merged.append(*partner);
      current.erase(partner);
    } else {
      merged.append(old);
    }
  }
  merged.append(current);

  QByteArray text;
  for (QNetworkCookie cookie : merged) {
    if (!cookie.isSessionCookie()) cookie.setExpirationDate(cookie.expirationDate().addMonths(3));
    text += cookie.toRawForm(QNetworkCookie::Full) + "\r\n";
  }
  const QString path = cookieFilePath();
  if (!ensurePrivateFolder(path)) return;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.setPermissions(kOwnerOnly);
  file.write(text);
  file.commit();
}

void MyCookieJar::clearCookies() {
  setAllCookies({});
  QFile::remove(cookieFilePath());
}

void MyCookieJar::setCookies(const QList<QNetworkCookie> &cookies) { setAllCookies(cookies); }

QList<QNetworkCookie> MyCookieJar::mycookies() const { return allCookies(); }

QString MyCookieJar::get_cookie_zeph_loginkey() {
  const QString domain = loginCookieDomain();
  if (domain.isEmpty()) return {};
  QFile file(cookieFilePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromUtf8(file.readAll());
  const QString marker = QStringLiteral("domain=.") + domain + QStringLiteral("; path=/");
  const QString start = QStringLiteral("json=\"");
  for (qsizetype at = text.indexOf(start); at >= 0; at = text.indexOf(start, at + 1)) {
    const qsizetype end = text.indexOf(QStringLiteral("\r\n"), at);
    if (end < 0) break;
    const QString line = text.mid(at, end - at);
    if (line.contains(marker)) return line.left(line.indexOf(QLatin1Char(';')));
  }
  return {};
}
