// The program entry's own helpers: one running copy per user, the web engine's switches and
// the AAC decoder check.
#include <QSignalSpy>
#include <QTest>

#include "main/aac_decoder_check.h"
#include "main/single_instance.h"
#include "main/web_engine_flags.h"
#include "testsupport/deadline.h"
#include "testsupport/loopback_services.h"

using namespace std::chrono_literals;

class StartupPiecesTest : public QObject {
  Q_OBJECT

 private slots:
  void secondStartHandsItsArgumentsToTheFirst();
  void aLockLeftByADeadProcessIsTakenOver();
  void webEngineFlags_data();
  void webEngineFlags();
  void aacDecoderOpens();
};

void StartupPiecesTest::secondStartHandsItsArgumentsToTheFirst() {
  zeph::testing::TemporaryFolder folder;
  const QString path = QString::fromStdString(folder.path().string());
  SingleInstance first(path, QStringLiteral("ZephLumiray"));
  QVERIFY(first.claimOrHandOver({QStringLiteral("ZephLumiray")}));
  QSignalSpy received(&first, &SingleInstance::messageReceived);

  // The second start runs on another thread, as another process would, while the first
  // serves its event loop.
  bool secondClaimed = true;
  QThread* second = QThread::create([&] {
    SingleInstance later(path, QStringLiteral("ZephLumiray"));
    secondClaimed = later.claimOrHandOver({QStringLiteral("ZephLumiray"), QStringLiteral("-AutoRun")});
  });
  second->start();
  QVERIFY(received.wait(static_cast<int>(zeph::testing::allowed(10s).count())));
  QVERIFY(second->wait(QDeadlineTimer(zeph::testing::allowed(10s))));
  delete second;
  QVERIFY(!secondClaimed);
  QCOMPARE(received.first().first().toString(), QStringLiteral("ZephLumiray\n-AutoRun"));
}

void StartupPiecesTest::aLockLeftByADeadProcessIsTakenOver() {
  zeph::testing::TemporaryFolder folder;
  const QString path = QString::fromStdString(folder.path().string());
  {
    SingleInstance earlier(path, QStringLiteral("ZephLumiray"));
    QVERIFY(earlier.claimOrHandOver({}));
  }
  // The earlier copy has gone (its lock released, its socket closed): the next start is first.
  SingleInstance next(path, QStringLiteral("ZephLumiray"));
  QVERIFY(next.claimOrHandOver({}));
}

void StartupPiecesTest::webEngineFlags_data() {
  QTest::addColumn<QString>("user");
  QTest::addColumn<bool>("root");
  QTest::addColumn<QString>("flags");
  QTest::newRow("nothing set, not root") << QString() << false << QString();
  QTest::newRow("the user's value kept") << "--disable-gpu" << false << "--disable-gpu";
  QTest::newRow("root adds no-sandbox") << QString() << true << "--no-sandbox";
  QTest::newRow("root keeps the user's value") << "--disable-gpu" << true << "--disable-gpu --no-sandbox";
  QTest::newRow("no second no-sandbox") << "--no-sandbox" << true << "--no-sandbox";
}

void StartupPiecesTest::webEngineFlags() {
  QFETCH(QString, user);
  QFETCH(bool, root);
  QFETCH(QString, flags);
  const QByteArray userValue = user.toUtf8();
  QCOMPARE(QString::fromStdString(webEngineChromiumFlags(user.isNull() ? nullptr : userValue.constData(), root)),
           flags);
}

void StartupPiecesTest::aacDecoderOpens() { QVERIFY(aacDecoderAvailable()); }

QTEST_MAIN(StartupPiecesTest)
#include "startup_helpers_test.moc"
