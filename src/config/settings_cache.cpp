#include "config/settings_cache.h"

#include <QSettings>

#include <exception>
#include <mutex>

#include "config/private_settings_file.h"
#include "config/settings.h"

SettingsCache::SettingsCache(QObject* parent) : QObject(parent) {}

QString SettingsCache::makeCacheKey(const QString& group, const QString& key) const {
  return group.isEmpty() ? key : group + m_separator + key;
}

QVariant SettingsCache::getValue(const QString& group, const QString& key,
                                 const QVariant& defaultValue) const {
  std::shared_lock lock(m_lock);
  return m_values.value(makeCacheKey(group, key), defaultValue);
}

void SettingsCache::setValue(const QString& group, const QString& key, const QVariant& value) {
  std::unique_lock lock(m_lock);
  m_values.insert(makeCacheKey(group, key), value);
}

void SettingsCache::removeValue(const QString& group, const QString& key) {
  std::unique_lock lock(m_lock);
  m_values.remove(makeCacheKey(group, key));
}

bool SettingsCache::contains(const QString& group, const QString& key) const {
  std::shared_lock lock(m_lock);
  return m_values.contains(makeCacheKey(group, key));
}

QVariant SettingsCache::insertIfAbsent(const QString& group, const QString& key,
                                       const QVariant& value) {
  const QString cacheKey = makeCacheKey(group, key);
  std::unique_lock lock(m_lock);
  auto entry = m_values.find(cacheKey);
  if (entry == m_values.end()) entry = m_values.insert(cacheKey, value);
  return entry.value();
}

void SettingsCache::loadFromFile(const QString& filePath) {
  std::unique_lock lock(m_lock);
  m_values.clear();
  try {
    QSettings file(filePath, QSettings::IniFormat);
    file.setAtomicSyncRequired(true);
    for (const QString& key : file.childKeys()) {
      m_values.insert(key, file.value(key));
    }
    for (const QString& group : file.childGroups()) {
      file.beginGroup(group);
      for (const QString& key : file.childKeys()) {
        m_values.insert(group + m_separator + key, file.value(key));
      }
      file.endGroup();
    }
  } catch (const std::exception&) {
    m_values.clear();
  }
}

void SettingsCache::saveToFile(const QString& filePath) const {
  std::shared_lock lock(m_lock);
  makePrivateSettingsFile(filePath);
  QSettings file(filePath, QSettings::IniFormat);
  file.setAtomicSyncRequired(true);
  file.clear();
  for (auto entry = m_values.cbegin(); entry != m_values.cend(); ++entry) {
    const QStringList parts = entry.key().split(m_separator, Qt::SkipEmptyParts);
    if (parts.size() == 1) {
      file.setValue(parts[0], entry.value());
    } else if (parts.size() == 2) {
      file.beginGroup(parts[0]);
      file.setValue(parts[1], entry.value());
      file.endGroup();
    }
  }
  Settings::checkSettingsWrite(file, QStringLiteral("SettingsCache"), QStringLiteral("*"));
}

void SettingsCache::clearCache() {
  std::unique_lock lock(m_lock);
  m_values.clear();
}

int SettingsCache::getCacheSize() const {
  std::shared_lock lock(m_lock);
  return static_cast<int>(m_values.size());
}
