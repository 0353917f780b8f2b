#include "config/translations.h"

#include <QCoreApplication>
#include <QTranslator>

#include <utility>

CTranslations* CTranslations::instance() {
  static CTranslations* const translations = new CTranslations(
      QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
      QStringLiteral(":/i18n/translations/ZephLumiray_zh_CN.qm"));
  return translations;
}

CTranslations::CTranslations(QString translationsDir, QString defaultTranslationFile)
    : QObject(nullptr),
      m_defaultTranslationFile(std::move(defaultTranslationFile)),
      m_translationsDir(std::move(translationsDir)),
      m_translator(new QTranslator()) {
  m_langMap.insert(kEnglish, {QStringLiteral("en.qm"), QStringLiteral("English"),
                              QStringLiteral("英语")});
  // The default language has no entry, so this leaves the built-in texts in place.
  setLangType(m_defaultLangType);
}

CTranslations::~CTranslations() {
  QCoreApplication::removeTranslator(m_translator);
  delete m_translator;
}

void CTranslations::setLangType(int type) {
  if (type == kNotChosen || type == m_currentLangType) return;
  const auto entry = m_langMap.constFind(type);
  if (entry == m_langMap.constEnd() || entry->fileName.isEmpty()) return;
  m_currentLangType = type;
  m_currentFileName = entry->fileName;
  reloadTranslator();
  emit signalLangTypeChange(m_currentLangType);
}

QString CTranslations::languageFilePath() const {
  return QStringLiteral("%1/ZephLumiray_%2").arg(m_translationsDir, m_currentFileName);
}

void CTranslations::reloadTranslator() {
  if (!m_translator->load(languageFilePath())) {
    m_currentLangType = m_defaultLangType;
    // Without the default translation either, the texts already shown stay.
    if (!m_translator->load(m_defaultTranslationFile)) return;
  }
  QCoreApplication::removeTranslator(m_translator);
  QCoreApplication::installTranslator(m_translator);
}
