#include "main/global_texts.h"

#include <QFile>

SharedText g_ClientVideoSetting;
SharedText g_AndroidUsbDeviceFilterSetting;
SharedText g_DynamicDownloadFilesSettings;
SharedText g_nativeDeviceConnectionCode;
SharedText g_screenCastCode;

namespace {

QString readResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

void loadGlobalTextsFromResources() {
  g_ClientVideoSetting.set(readResource(QStringLiteral(":/json/res/json/VideoSettings.json")));
  g_AndroidUsbDeviceFilterSetting.set(
      readResource(QStringLiteral(":/json/res/json/AndroidUsbDeviceFilter.json")));
  g_DynamicDownloadFilesSettings.set(
      readResource(QStringLiteral(":/xml/res/xml/dynamicDownloadFiles.xml")));
}
