#ifndef ZEPH_CONFIG_TRANSLATIONS_H
#define ZEPH_CONFIG_TRANSLATIONS_H

#include <QMap>
#include <QObject>
#include <QString>

class QTranslator;

// The interface language. The built-in texts are simplified Chinese; another language
// comes from a compiled Qt translation in the "translations" folder beside the program,
// loaded into one translator that is installed in the application. The language is
// chosen once at start.
class CTranslations : public QObject {
  Q_OBJECT

 public:
  // A language's translation file name with its names in English and in Chinese.
  struct LangEntry {
    QString fileName;
    QString englishName;
    QString chineseName;
  };

  static constexpr int kNotChosen = -1;
  static constexpr int kEnglish = 1;
  static constexpr int kDefaultLangType = 2;  // simplified Chinese, the built-in texts

  // The one object, made on the first call on the GUI thread after the application.
  static CTranslations* instance();
  // Takes its translator out of the application.
  ~CTranslations() override;

  // Switches to `type` when it is a language of the map other than the current one;
  // anything else changes nothing and emits nothing.
  void setLangType(int type);
  // Loads the current language's file (falling back to the default translation) and
  // installs the translator again, so the whole interface hears of the change.
  void reloadTranslator();
  int currentLangType() const { return m_currentLangType; }
  const QMap<int, LangEntry>& getLangTypeNameMap() const { return m_langMap; }

 signals:
  void signalLangTypeChange(int lang);

 protected:
  // Reads language files from `translationsDir` and the default translation from
  // `defaultTranslationFile`; instance() passes the folder beside the program and the
  // file in the program's resources.
  CTranslations(QString translationsDir, QString defaultTranslationFile);

 private:
  QString languageFilePath() const;

  QMap<int, LangEntry> m_langMap;
  int m_currentLangType = kNotChosen;
  QString m_currentFileName;
  QString m_defaultTranslationFile;
  int m_defaultLangType = kDefaultLangType;
  QString m_translationsDir;
  QTranslator* m_translator = nullptr;  // owned; installed in the application
};

#endif  // ZEPH_CONFIG_TRANSLATIONS_H
