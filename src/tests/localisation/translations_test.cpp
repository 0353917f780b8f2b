// Language switching with the real compiled translations: the English file beside the
// program and the default translation in the program's resources.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "config/translations.h"
#include "tests/localisation/language_change_counter.h"

namespace {

class TestTranslations : public CTranslations {
 public:
  explicit TestTranslations(const QString& translationsDir)
      : CTranslations(translationsDir, QStringLiteral(":/i18n/translations/ZephLumiray_zh_CN.qm")) {}
};

QString recordQualityText() { return QCoreApplication::translate("Settings", "普通1M"); }

}  // namespace

class TranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_counter = std::make_unique<LanguageChangeCounter>();
    QVERIFY(m_folder.isValid());
  }
  void cleanup() { m_counter.reset(); }

  void startsWithTheBuiltInTexts() {
    TestTranslations translations(withEnglishFile());
    QCOMPARE(translations.currentLangType(), -1);
    QCOMPARE(m_counter->count, 0);
    QCOMPARE(recordQualityText(), QStringLiteral("普通1M"));
    const auto& map = translations.getLangTypeNameMap();
    QCOMPARE(map.size(), 1);
    QCOMPARE(map.value(1).fileName, QStringLiteral("en.qm"));
    QCOMPARE(map.value(1).englishName, QStringLiteral("English"));
    QCOMPARE(map.value(1).chineseName, QStringLiteral("英语"));
  }

  void typesWithoutAFileChangeNothing_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("not chosen") << -1;
    QTest::newRow("default language") << 2;
    QTest::newRow("unknown") << 7;
  }
  void typesWithoutAFileChangeNothing() {
    QFETCH(int, type);
    TestTranslations translations(withEnglishFile());
    QSignalSpy changed(&translations, &CTranslations::signalLangTypeChange);
    translations.setLangType(type);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(translations.currentLangType(), -1);
    QCOMPARE(m_counter->count, 0);
  }

  void englishIsLoadedAndInstalledOnce() {
    TestTranslations translations(withEnglishFile());
    QSignalSpy changed(&translations, &CTranslations::signalLangTypeChange);
    translations.setLangType(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(translations.currentLangType(), 1);
    QCOMPARE(recordQualityText(), QStringLiteral("Standard 1M"));
    QCOMPARE(QCoreApplication::translate("QObject", "操作失败"), QStringLiteral("Operation failed"));
    QVERIFY(m_counter->count >= 1);

    const int events = m_counter->count;
    translations.setLangType(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_counter->count, events);
  }

  void missingEnglishFallsBackToTheDefaultTranslation() {
    QVERIFY(QFile::exists(QStringLiteral(":/i18n/translations/ZephLumiray_zh_CN.qm")));
    TestTranslations translations(m_folder.filePath(QStringLiteral("no-english")));
    QSignalSpy changed(&translations, &CTranslations::signalLangTypeChange);
    translations.setLangType(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 2);
    QCOMPARE(translations.currentLangType(), 2);
    // The default translation was installed: the interface hears of it, texts stay Chinese.
    QVERIFY(m_counter->count >= 1);
    QCOMPARE(recordQualityText(), QStringLiteral("普通1M"));
  }

 private:
  // A "translations" folder holding the English file as the build made it.
  QString withEnglishFile() {
    const QString folder = m_folder.filePath(QStringLiteral("translations"));
    QDir().mkpath(folder);
    const QString target = folder + QStringLiteral("/ZephLumiray_en.qm");
    if (!QFile::exists(target)) {
      [&] { QVERIFY(QFile::copy(QStringLiteral(ZEPH_ENGLISH_QM), target)); }();
    }
    return folder;
  }

  QTemporaryDir m_folder;
  std::unique_ptr<LanguageChangeCounter> m_counter;
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "translations_test.moc"
