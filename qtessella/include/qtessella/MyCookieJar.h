// The web views' cookies kept in a text file, one Set-Cookie line each, shared by every view
// of the process: saving merges with what the file already holds.
#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QString>

#include "qtessella/qtessella_export.h"

class QTESSELLA_EXPORT MyCookieJar : public QNetworkCookieJar {
  Q_OBJECT

 public:
  explicit MyCookieJar(QObject *parent = nullptr);

  // Reads the file; expired cookies are dropped. Without a readable file the jar is unchanged.
  void load();
  // Merges with the file (same domain and path replace a stored cookie) and writes it back,
  // each written expiry three months later than the jar's.
  void save();
  // Empties the jar and deletes the file.
  void clearCookies();
  void setCookies(const QList<QNetworkCookie> &cookies);
  QList<QNetworkCookie> mycookies() const;

  // The "json=" cookie of the login domain as it stands in the file, up to its first ";".
  static QString get_cookie_zeph_loginkey();

  // The cookie file: "cache/cookie.txt" in the user's data folder.
  static QString cookieFilePath();
  // The web service's cookie domain the login cookie belongs to; empty (the default) matches
  // nothing.
  static void setLoginCookieDomain(const QString &domain);
  static QString loginCookieDomain();
};
