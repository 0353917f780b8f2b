// A program without the default translation in its resources: with the English file
// missing too, nothing is installed and the built-in texts stay.
#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "config/translations.h"
#include "tests/localisation/language_change_counter.h"

class TranslationsWithoutResourceTest : public QObject {
  Q_OBJECT

 private slots:
  void bothFilesMissingLeaveTheBuiltInTexts() {
    QVERIFY(!QFile::exists(QStringLiteral(":/i18n/translations/ZephLumiray_zh_CN.qm")));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    LanguageChangeCounter counter;

    // The program's own object: its English file would lie beside this test program.
    CTranslations* translations = CTranslations::instance();
    QSignalSpy changed(translations, &CTranslations::signalLangTypeChange);
    translations->setLangType(1);

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 2);
    QCOMPARE(translations->currentLangType(), 2);
    QCOMPARE(counter.count, 0);
    QCOMPARE(QCoreApplication::translate("Settings", "普通1M"), QStringLiteral("普通1M"));
  }
};

QTEST_GUILESS_MAIN(TranslationsWithoutResourceTest)
#include "translations_without_resource_test.moc"
