#include "config/settings.h"

#include <mutex>
#include <utility>

#include "base/log_msg.h"
#include "config/config.h"
#include "config/lang_mgr.h"
#include "config/private_settings_file.h"
#include "network/msg_forward_center.h"

namespace {

// The hooks are installed once at start; the lock keeps a late change from racing a call.
std::mutex g_hooksLock;
Settings::MicrophoneListProvider g_microphoneListProvider;
Settings::WatermarkRenderer g_watermarkRenderer;

}  // namespace

Settings* Settings::instance() {
  static Settings store;
  // The language manager sits below the store, so the store tells it where developer
  // mode is read.
  static const bool sourceInstalled = [] {
    CLangMgr::setDevelopBuildSource([] { return store.isDevelopBuild(); });
    return true;
  }();
  (void)sourceInstalled;
  return &store;
}

Settings::Settings() : QObject(nullptr), SettingsPath(), m_cache(nullptr) {
  Config::instance(nullptr)->initialise();
  migrateConfigFile();
  microphoneDetection();
  connect(this, &Settings::signalSettingChanged, CMsgForwardCenter::instance(),
          &CMsgForwardCenter::signalSettingChanged);
  connect(this, &Settings::signalWatermarkUpdate, CMsgForwardCenter::instance(),
          &CMsgForwardCenter::signalWatermarkUpdate);
}

Settings::~Settings() = default;

QVariant Settings::getConfigValueFromFile(const QString& group, const QString& key,
                                          const QVariant& defaultValue) const {
  QSettings file(getClientConfigFile(), QSettings::IniFormat);
  file.setAtomicSyncRequired(true);
  file.beginGroup(group);
  QVariant value = file.value(key, defaultValue);
  file.endGroup();
  return value;
}

void Settings::setConfigValueToFile(const QString& group, const QString& key,
                                    const QVariant& value, bool silent) {
  writeValue(group, key, value, silent);
}

void Settings::setConfigValueToFileSilently(const QString& group, const QString& key,
                                            const QVariant& value) {
  writeValue(group, key, value, true);
}

void Settings::writeValue(const QString& group, const QString& key, const QVariant& value,
                          bool silent) {
  writeFile(group, key, value);
  if (!silent) emit settingChanged(key);
}

bool Settings::writeFile(const QString& group, const QString& key, const QVariant& value) {
  const QString path = getClientConfigFile();
  makePrivateSettingsFile(path);
  QSettings file(path, QSettings::IniFormat);
  file.setAtomicSyncRequired(true);
  file.beginGroup(group);
  file.setValue(key, value);
  file.endGroup();
  return syncChecked(file, group, key) == QSettings::NoError;
}

void Settings::checkSettingsWrite(QSettings& settings, const QString& group, const QString& key) {
  syncChecked(settings, group, key);
}

QSettings::Status Settings::syncChecked(QSettings& settings, const QString& group,
                                        const QString& key) {
  settings.sync();
  const QSettings::Status status = settings.status();
  if (status != QSettings::NoError) {
    LOG(WARNING) << "QSettings write failed, file:" << settings.fileName().toStdString()
                 << " group:" << group.toStdString() << " key:" << key.toStdString()
                 << " status:" << static_cast<int>(status);
  }
  return status;
}

void Settings::setMicrophoneListProvider(MicrophoneListProvider provider) {
  std::lock_guard lock(g_hooksLock);
  g_microphoneListProvider = std::move(provider);
}

void Settings::setWatermarkRenderer(WatermarkRenderer renderer) {
  std::lock_guard lock(g_hooksLock);
  g_watermarkRenderer = std::move(renderer);
}

void Settings::renderWatermark(QRectF& rect, QPixmap& pixmap) {
  WatermarkRenderer renderer;
  {
    std::lock_guard lock(g_hooksLock);
    renderer = g_watermarkRenderer;
  }
  if (renderer) renderer(rect, pixmap);
}

void Settings::microphoneDetection() {
  MicrophoneListProvider provider;
  {
    std::lock_guard lock(g_hooksLock);
    provider = g_microphoneListProvider;
  }
  // Without a provider nothing is known about the present microphones; judging the stored
  // names against an empty list would wipe them at every start.
  if (!provider) return;
  const QStringList present = provider();
  const QString replacement = present.isEmpty() ? QString() : present.first();
  if (!present.contains(getCastscreenSettingMicrophoneName())) {
    setCastscreenSettingMicrophoneName(replacement);
  }
  if (!present.contains(getRecordSettingMicrophoneName())) {
    setRecordSettingMicrophoneName(replacement);
  }
}

QVariant Settings::getCachedConfigValue(const QString& group, const QString& key,
                                        const QVariant& defaultValue) const {
  if (m_cache.contains(group, key)) return m_cache.getValue(group, key, defaultValue);
  return m_cache.insertIfAbsent(group, key, getConfigValueFromFile(group, key, defaultValue));
}

void Settings::setCachedConfigValue(const QString& group, const QString& key,
                                    const QVariant& value) {
  m_cache.setValue(group, key, value);
  // A value the file did not take leaves the cache, so later reads show what the file holds.
  if (!writeFile(group, key, value)) m_cache.removeValue(group, key);
  emit settingChanged(key);
}
