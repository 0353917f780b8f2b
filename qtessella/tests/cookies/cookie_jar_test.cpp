// The cookie file: merging on save, expiry, its permissions and the login cookie scan.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include "qtessella/MyCookieJar.h"

namespace {

QNetworkCookie cookie(const char *name, const char *value, const QString &domain,
                      const QString &path, const QDateTime &expiry = {}) {
  QNetworkCookie made(name, value);
  made.setDomain(domain);
  made.setPath(path);
  if (expiry.isValid()) made.setExpirationDate(expiry);
  return made;
}

void writeFile(const QByteArray &text) {
  const QString path = MyCookieJar::cookieFilePath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

QByteArray readFile() {
  QFile file(MyCookieJar::cookieFilePath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QNetworkCookie> stored() {
  MyCookieJar jar;
  jar.load();
  return jar.mycookies();
}

}  // namespace

class CookieJarTest : public QObject {
  Q_OBJECT

  const QDateTime inAWeek = QDateTime::currentDateTimeUtc().addDays(7);

 private slots:
  void init() {
    QDir(QFileInfo(MyCookieJar::cookieFilePath()).absolutePath()).removeRecursively();
    MyCookieJar::setLoginCookieDomain(QString());
  }

  void cleanupTestCase() { init(); }

  void fileLivesInThePrivateDataFolder() {
    const QString path = MyCookieJar::cookieFilePath();
    QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    QVERIFY(path.endsWith(QStringLiteral("/cache/cookie.txt")));
    MyCookieJar jar;
    jar.load();  // a missing file is created empty
    QVERIFY(QFile::exists(path));
    QVERIFY(jar.mycookies().isEmpty());
    jar.setCookies({cookie("a", "1", QStringLiteral("example.test"), QStringLiteral("/"), inAWeek)});
    jar.save();
    // Mode 0600 for the file and 0700 for its folder, from Qt's owner, group and other bits.
    const auto mode = [](const QString &file) {
      const int p = int(QFileInfo(file).permissions());
      return ((p >> 12) & 7) << 6 | ((p >> 4) & 7) << 3 | (p & 7);
    };
    QCOMPARE(mode(path), 0600);
    QCOMPARE(mode(QFileInfo(path).absolutePath()), 0700);
  }

  void saveMergesByDomainAndPath() {
    const QString d = QStringLiteral("example.test");
    {
      MyCookieJar first;
      first.setCookies({cookie("A", "old", d, QStringLiteral("/"), inAWeek),
                        cookie("K", "kept", QStringLiteral("other.test"), QStringLiteral("/x"),
                               inAWeek),
                        cookie("L", "long", d, QStringLiteral("/long/path/of/a/cookie"), inAWeek)});
      first.save();
    }
    const QByteArray before = readFile();
    MyCookieJar jar;
    jar.setCookies({cookie("B", "new", d, QStringLiteral("/"), inAWeek),
                    cookie("C", "fresh", QStringLiteral("third.test"), QStringLiteral("/"))});
    jar.save();
    const QList<QNetworkCookie> after = stored();
    QStringList names;
    for (const auto &c : after) names << QString::fromLatin1(c.name());
    // B takes A's line, K stays, L stays, C follows.
    QCOMPARE(names, (QStringList{"B", "K", "L", "C"}));
    QVERIFY(!readFile().contains("A=old"));
    QVERIFY(readFile().size() != before.size());
    // Written expiry moves three months on; the jar keeps its own.
    QCOMPARE(after.at(0).expirationDate().date(), inAWeek.addMonths(3).date());
    QCOMPARE(after.at(1).expirationDate().date(), inAWeek.addMonths(6).date());
    QCOMPARE(jar.mycookies().at(0).expirationDate().date(), inAWeek.date());
    QVERIFY(after.at(3).isSessionCookie());
    QVERIFY(!readFile().split('\n').last().contains("expires"));
    QVERIFY(readFile().endsWith("\r\n"));
  }

  void expiredCookiesAreDroppedNotRevived() {
    writeFile(cookie("gone", "x", QStringLiteral("example.test"), QStringLiteral("/"),
                     QDateTime::currentDateTimeUtc().addDays(-1))
                  .toRawForm() +
              "\r\nnot a cookie line at all;;\r\n" +
              cookie("live", "y", QStringLiteral("example.test"), QStringLiteral("/live"),
                     inAWeek)
                  .toRawForm() +
              "\r\n");
    const QList<QNetworkCookie> loaded = stored();
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first().name(), QByteArray("live"));
    MyCookieJar jar;
    jar.save();
    QVERIFY(!readFile().contains("gone="));
  }

  void clearRemovesTheFile() {
    MyCookieJar jar;
    jar.setCookies({cookie("a", "1", QStringLiteral("example.test"), QStringLiteral("/"), inAWeek)});
    jar.save();
    jar.clearCookies();
    QVERIFY(jar.mycookies().isEmpty());
    QVERIFY(!QFile::exists(MyCookieJar::cookieFilePath()));
    jar.save();
    QVERIFY(!readFile().contains("a=1"));
  }

  void loginKeyScan_data() {
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    const QByteArray other = "json=\"other\"; domain=.elsewhere.test; path=/\r\n";
    const QByteArray ours = "json=\"ours\"; expires=Wed, 01 Jan 2031 00:00:00 GMT; "
                            "domain=.svc.test; path=/\r\n";
    QTest::newRow("second line matches") << "svc.test" << other + ours << "json=\"ours\"";
    QTest::newRow("no login domain") << "svc.test" << other << "";
    QTest::newRow("domain unset matches nothing") << "" << ours << "";
    QTest::newRow("last line without CR LF") << "svc.test" << ours.chopped(2) << "";
  }
  void loginKeyScan() {
    QFETCH(QString, domain);
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    MyCookieJar::setLoginCookieDomain(domain);
    writeFile(file);
    QCOMPARE(MyCookieJar::get_cookie_zeph_loginkey(), key);
  }
};

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(
      QStringLiteral("qtessella_cookie_test_%1").arg(QCoreApplication::applicationPid()));
  QStandardPaths::setTestModeEnabled(true);
  CookieJarTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "cookie_jar_test.moc"
