// The driver download list and the updater's hand-over record.
#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>
#include <fstream>
#include <list>

#include "common/text_encoders.h"
#include "common/update_log.h"
#include "common/utils.h"
#include "main/global_texts.h"
#include "network/model_update_base.h"
#include "testsupport/loopback_services.h"

namespace {

namespace fs = std::filesystem;

QString listWith(const QString& x86Files) {
  return QStringLiteral("<?xml version=\"1.0\"?><UsbFiles><x64><file><name>x64only</name><type>libusb</type></file></x64>"
                        "<x86>%1</x86></UsbFiles>")
      .arg(x86Files);
}

QString fileEntry(const QString& name, const QString& md5, const QString& size, const QString& type) {
  QString entry = QStringLiteral("<file><url>https://files/%1</url><md5>%2</md5><name>%1</name><size>%3</size>")
                      .arg(name, md5, size);
  if (!type.isEmpty()) entry += QStringLiteral("<type>%1</type>").arg(type);
  return entry + QStringLiteral("</file>");
}

TEST(DownloadListTest, BuiltInListNamesSevenFilesOfWhichSixAreDrivers) {
  loadGlobalTextsFromResources();
  zeph::testing::TemporaryFolder folder;
  const QString app = QString::fromStdString(folder.path().string());
  QList<Utils::FileDownloadInfo> files;
  EXPECT_TRUE(Utils::getNeedDownloadLibusbFiles(g_DynamicDownloadFilesSettings.get(), QStringLiteral("libusb"), files, app));
  ASSERT_EQ(files.size(), 6);
  EXPECT_EQ(files[0].name, app + QStringLiteral("/lumiray/libusb0.dll"));
  EXPECT_EQ(files[0].size, 67680u);
  EXPECT_EQ(files[5].name, app + QStringLiteral("/lumiray/libusb_drive_x64/libusbK.sys"));
  EXPECT_TRUE(files[5].url.contains(QStringLiteral("/zephlumiray/updatex86/update_files/lumiray/libusb_drive_x64/")));
}

TEST(DownloadListTest, EntriesThatNeedADownload) {
  zeph::testing::TemporaryFolder folder;
  const QString app = QString::fromStdString(folder.path().string());
  fs::create_directories(folder.path() / "lumiray");
  std::ofstream(folder.path() / "lumiray" / "same.dll") << "same bytes";
  std::ofstream(folder.path() / "lumiray" / "changed.dll") << "old bytes";
  const QString sameMd5 = QString::fromStdString(get_text_md5("same bytes")).toUpper();
  const QString list = listWith(fileEntry(QStringLiteral("lumiray\\same.dll"), sameMd5.toLower(), "10", "libusb") +
                                fileEntry(QStringLiteral("lumiray\\changed.dll"), sameMd5, "9", "libusb") +
                                fileEntry(QStringLiteral("lumiray\\missing.dll"), sameMd5, "many", "libusb") +
                                fileEntry(QStringLiteral("adb\\zeph-adb"), sameMd5, "1", "") +
                                fileEntry(QStringLiteral("lumiray\\upper.dll"), sameMd5, "1", "LIBUSB"));
  QList<Utils::FileDownloadInfo> files;
  EXPECT_TRUE(Utils::getNeedDownloadLibusbFiles(list, QStringLiteral("libusb"), files, app));
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(files[0].name, app + QStringLiteral("/lumiray/changed.dll"));
  EXPECT_EQ(files[1].name, app + QStringLiteral("/lumiray/missing.dll"));
  EXPECT_EQ(files[1].size, 0u) << "a size that is no number";
  EXPECT_EQ(files[1].url, QStringLiteral("https://files/lumiray\\missing.dll"));
}

TEST(DownloadListTest, ListsThatAddNothing) {
  zeph::testing::TemporaryFolder folder;
  const QString app = QString::fromStdString(folder.path().string());
  QList<Utils::FileDownloadInfo> files;
  for (const QString& list : {QString(), QStringLiteral("<Other><x86/></Other>"),
                              QStringLiteral("<UsbFiles><x64><file><type>libusb</type></file></x64></UsbFiles>"),
                              QStringLiteral("not xml")}) {
    EXPECT_FALSE(Utils::getNeedDownloadLibusbFiles(list, QStringLiteral("libusb"), files, app)) << list.toStdString();
    EXPECT_TRUE(files.isEmpty());
  }
  files.append(Utils::FileDownloadInfo{});
  EXPECT_TRUE(Utils::getNeedDownloadLibusbFiles(QString(), QStringLiteral("libusb"), files, app));
  EXPECT_EQ(files.size(), 1);
}

const char kUpdateConfig[] = R"(<?xml version="1.0" encoding="utf-8"?>
<config>
  <version>6.1.0.2</version>
  <updater><url>u</url><md5>AA</md5><name>updater</name><size>12</size></updater>
  <lastchanges>
    <version ver="6.1.0.2">&#13;&#10;first text&#13;&#10;&#13;&#10;</version>
    <version ver="6.1.0.2">second text</version>
    <version>no version</version>
  </lastchanges>
  <file><url>f1</url><md5>BB</md5><name>a.bin</name><size>x</size></file>
  <file><url>f2</url><name>b.bin</name></file>
</config>)";

TEST(UpdateConfigTest, ReadsVersionFilesAndChanges) {
  std::string version = "old";
  std::list<CUpdateFileInfo> files;
  std::list<CUpdateChange> changes;
  ASSERT_TRUE(CModelUpdateBase::getUpdateFileListFromUpdateConfig(kUpdateConfig, version, files, changes));
  EXPECT_EQ(version, "6.1.0.2");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files.front().name, "updater");
  EXPECT_EQ(files.front().size, 12);
  EXPECT_EQ(std::next(files.begin())->size, 0);
  EXPECT_EQ(files.back().md5, "");
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes.front().text, "\r\nfirst text\r\n\r\n");
  EXPECT_EQ(changes.back().version, "");

  EXPECT_FALSE(CModelUpdateBase::getUpdateFileListFromUpdateConfig("<other/>", version, files, changes));
  EXPECT_FALSE(CModelUpdateBase::getUpdateFileListFromUpdateConfig("<config>", version, files, changes));
  EXPECT_EQ(version, "6.1.0.2");
  EXPECT_EQ(files.size(), 3u);
}

TEST(UpdateConfigTest, ReadsAtMostTenChanges) {
  std::string config = "<config><lastchanges>";
  for (int i = 0; i < 12; ++i) config += "<version ver=\"" + std::to_string(i) + "\">t</version>";
  config += "</lastchanges></config>";
  std::string version;
  std::list<CUpdateFileInfo> files;
  std::list<CUpdateChange> changes;
  ASSERT_TRUE(CModelUpdateBase::getUpdateFileListFromUpdateConfig(config, version, files, changes));
  EXPECT_EQ(changes.size(), 10u);
}

TEST(UpdateLogTest, WritesTheRecordOfTheFirstMatchingChange) {
  zeph::testing::TemporaryFolder folder;
  const QString app = QString::fromStdString(folder.path().string());
  const QString ini = app + QStringLiteral("/config.ini");
  {
    QSettings settings(ini, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Other/keep"), QStringLiteral("me"));
    settings.setValue(QStringLiteral("Updater/time"), 1);
  }
  writeUpdateLog(QString(), app);  // does nothing
  EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Updater/time")).toLongLong(), 1);

  writeUpdateLog(QString::fromUtf8(kUpdateConfig), app);
  QSettings settings(ini, QSettings::IniFormat);
  settings.beginGroup(QStringLiteral("Updater"));
  EXPECT_EQ(settings.value(QStringLiteral("result")).toBool(), false);
  EXPECT_EQ(settings.value(QStringLiteral("showLogWnd")).toBool(), false);
  EXPECT_EQ(settings.value(QStringLiteral("autoUpdate")).toBool(), true);
  EXPECT_GT(settings.value(QStringLiteral("time")).toLongLong(), 1600000000);
  EXPECT_EQ(settings.value(QStringLiteral("version")).toString(), QStringLiteral("6.1.0.2"));
  // One CR LF goes at each end; the second trailing one stays.
  EXPECT_EQ(settings.value(QStringLiteral("log")).toString(), QStringLiteral("first text\r\n"));
  settings.endGroup();
  EXPECT_EQ(settings.value(QStringLiteral("Other/keep")).toString(), QStringLiteral("me"));
}

TEST(UpdateLogTest, ChangeTextsAndDocumentsWithoutAMatch) {
  zeph::testing::TemporaryFolder folder;
  const QString app = QString::fromStdString(folder.path().string());
  const QString ini = app + QStringLiteral("/config.ini");
  writeUpdateLog(QStringLiteral("<config><version>2</version><lastchanges><version ver=\"2\">plain</version></lastchanges></config>"), app);
  EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Updater/log")).toString(), QStringLiteral("plain"));

  // No entry for the version: "log" keeps its value. Not XML: version empty, record written.
  writeUpdateLog(QStringLiteral("<config><version>3</version></config>"), app);
  EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Updater/log")).toString(), QStringLiteral("plain"));
  writeUpdateLog(QStringLiteral("not xml"), app);
  QSettings settings(ini, QSettings::IniFormat);
  EXPECT_EQ(settings.value(QStringLiteral("Updater/version")).toString(), QString());
  EXPECT_TRUE(settings.contains(QStringLiteral("Updater/autoUpdate")));
}

}  // namespace
