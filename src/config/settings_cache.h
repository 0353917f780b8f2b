#ifndef ZEPH_CONFIG_SETTINGS_CACHE_H
#define ZEPH_CONFIG_SETTINGS_CACHE_H

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <shared_mutex>

// An in-memory table of setting values, addressed like the settings file by group and
// key, that several threads may use at once: every operation takes the lock itself
// (shared for reading, exclusive for changing). The running program uses it as a
// read-through cache in front of the settings file and as the only home of values that
// last for one run, so it starts empty at every start.
class SettingsCache : public QObject {
  Q_OBJECT

 public:
  explicit SettingsCache(QObject* parent = nullptr);

  // "group::key"; the key alone for the empty group.
  QString makeCacheKey(const QString& group, const QString& key) const;

  QVariant getValue(const QString& group, const QString& key, const QVariant& defaultValue) const;
  void setValue(const QString& group, const QString& key, const QVariant& value);
  bool contains(const QString& group, const QString& key) const;
  void removeValue(const QString& group, const QString& key);

  // One step of a read-through: stores `value` only when the table holds no entry for the
  // key, and returns the entry the table holds afterwards. A reader that loaded an older
  // value from the file therefore never overwrites what a setter put there meanwhile.
  QVariant insertIfAbsent(const QString& group, const QString& key, const QVariant& value);

  // Replaces the table with the top-level keys and first-level groups of an INI file; a
  // missing or unreadable file gives an empty table.
  void loadFromFile(const QString& filePath);
  // Replaces the content of an INI file with the table; entries whose key has more than
  // one separator are left out. A failed write is logged, not reported.
  void saveToFile(const QString& filePath) const;

  void clearCache();
  int getCacheSize() const;

 private:
  QHash<QString, QVariant> m_values;
  // A standard lock rather than Qt's, so ThreadSanitizer sees every hand-over.
  mutable std::shared_mutex m_lock;
  const QString m_separator = QStringLiteral("::");
};

#endif  // ZEPH_CONFIG_SETTINGS_CACHE_H
