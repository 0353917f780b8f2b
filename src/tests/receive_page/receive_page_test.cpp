// The receive page: its tabs with their saved selection and the guide sections' expand states.

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QApplication>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrl>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "UI/page_receivecast/page_receive_cast.h"
#include "UI/page_receivecast/receive_cast_machine_info.h"
#include "common/aes_wrapper.h"
#include "controlUI/image_button.h"
#include "controlUI/qr_code_widget.h"
#include "controlUI/streaming_url_list.h"
#include "controlUI/zeph_line_edit_password_display.h"
#include "device/remote_device_mgr.h"
#include "main/global_texts.h"
#include "testsupport/loopback_services.h"
#include "testsupport/captured_run.h"
#include "common/backend_object.h"
#include "config/lang_mgr.h"
#include "config/settings.h"
#include "network/msg_forward_center.h"
#include "controlUI/tab_switch_button.h"
#include "controlUI/text_button_with_right_icon.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/test_deployment.h"
#include "tests/fixtures/usage_id_sink.h"

using namespace zeph::testing;
using Page = CPageReceiveCast;

namespace {

bool expanded(const Page& page, Page::Section section) {
  const Page::GuideSection& widgets = page.guideSection(section);
  return widgets.stack->currentIndex() == 1 && widgets.frame->height() == 320 &&
         widgets.expandButton->text() == QStringLiteral("收起");
}

bool collapsed(const Page& page, Page::Section section) {
  const Page::GuideSection& widgets = page.guideSection(section);
  return widgets.stack->currentIndex() == 0 && widgets.frame->height() == 108 &&
         widgets.expandButton->text() == QStringLiteral("展开");
}

}  // namespace

class ReceivePageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  // Runs first, on the sandbox's empty settings.
  void firstStartSelectsIosWithTheFirstSectionsExpanded();
  void expandingCollapsesTheSiblingsAndSaves();
  void collapsingTheOnlyExpandedSectionLeavesAllCollapsed();
  void twoSavedExpandedSectionsRestoreOne();
  void tabClicksLogSaveAndScrollToTop_data();
  void tabClicksLogSaveAndScrollToTop();
  void savedTabOutsideTheBarSelectsNone();
  void tabAndSectionsSurviveARebuiltPage();

  void castCodeResults_data();
  void castCodeResults();
  void addressListAndTexts_data();
  void addressListAndTexts();
  void wideTextsAreElidedWithATip();
  void onlyTheGeneralSettingsGroupRenamesTheCards();
  void bonjourWarning_data();
  void bonjourWarning();
  void mqttConnectionShowsTheCardsAgain();
  void qrCodeCarriesTheEncryptedDeviceRecord();

  void cameraStatesMerge_data();
  void cameraStatesMerge();
  void cameraPushAddresses_data();
  void cameraPushAddresses();
  void cameraAddressFollowsTheNetwork();
  void cameraCopiesWhatIsShown();
  void guideLinksOpenTutorialsAndAskBeforeRestarting_data();
  void guideLinksOpenTutorialsAndAskBeforeRestarting();

 private:
  std::unique_ptr<TestDeployment> deployment;
  std::unique_ptr<SettingsSandbox> sandbox;
};

void ReceivePageTest::initTestCase() {
  // The QR code is encrypted with the deployment's default key.
  deployment = std::make_unique<TestDeployment>();
  sandbox = std::make_unique<SettingsSandbox>();
}

void ReceivePageTest::firstStartSelectsIosWithTheFirstSectionsExpanded() {
  UsageIdSink logs;
  Page page;
  QCOMPARE(page.tabStack()->currentIndex(), int(Page::TabIos));
  QVERIFY(page.tabButton(Page::TabIos)->isChecked());
  QCOMPARE(logs.ids(), std::vector<int>{10400});
  for (Page::Section section : {Page::IosNet, Page::AndroidNet, Page::WindowsNet, Page::HarmonyNet}) {
    QVERIFY2(expanded(page, section), qPrintable(QString::number(section)));
  }
  for (Page::Section section :
       {Page::IosMirror, Page::IosUsb, Page::IosDlna, Page::AndroidUsb, Page::AndroidDlna, Page::HarmonyDlna}) {
    QVERIFY2(collapsed(page, section), qPrintable(QString::number(section)));
  }
  QCOMPARE(page.guideSection(Page::IosNet).frame->styleSheet(),
           QStringLiteral("QWidget#iOSNetFrame{border-image:url(:/Img/res/bk_ios_cast_introduce_504x320_2x.png);}"));
  QCOMPARE(page.guideSection(Page::IosMirror).frame->styleSheet(),
           QStringLiteral("QWidget#iOSWifiFrame{image:url(:/Img/res/bk_cast_receive_net_504x108_2x.png);}"));
}

void ReceivePageTest::expandingCollapsesTheSiblingsAndSaves() {
  Page page;
  UsageIdSink logs;
  QScrollBar* bar = page.tabScrollArea()->verticalScrollBar();
  bar->setValue(bar->maximum());
  const int scrolled = bar->value();
  page.guideSection(Page::IosUsb).expandButton->click();
  QCOMPARE(logs.ids(), std::vector<int>{10402});
  QVERIFY(expanded(page, Page::IosUsb));
  for (Page::Section section : {Page::IosNet, Page::IosMirror, Page::IosDlna}) QVERIFY(collapsed(page, section));
  Settings* settings = Settings::instance();
  QVERIFY(settings->getReceiveCastiOSExpand(1));
  QVERIFY(!settings->getReceiveCastiOSExpand(0));
  QVERIFY(!settings->getReceiveCastiOSExpand(2));
  QVERIFY(!settings->getReceiveCastiOSExpand(3));
  QCOMPARE(bar->value(), std::min(scrolled, bar->maximum()));  // an expand does not scroll to the top
  QVERIFY(expanded(page, Page::AndroidNet));                    // other tabs keep theirs
  page.slot_ios_net_connect_expand_btn_clicked(true);
}

void ReceivePageTest::collapsingTheOnlyExpandedSectionLeavesAllCollapsed() {
  Page page;
  page.guideSection(Page::AndroidNet).expandButton->click();
  for (Page::Section section : {Page::AndroidNet, Page::AndroidUsb, Page::AndroidDlna}) {
    QVERIFY(collapsed(page, section));
  }
  QVERIFY(!Settings::instance()->getReceiveCastAndroidExpand(0));
  page.slot_android_wifi_connect_expand_btn_clicked(true);
}

void ReceivePageTest::twoSavedExpandedSectionsRestoreOne() {
  Settings* settings = Settings::instance();
  settings->setReceiveCastiOSExpand(0, true);
  settings->setReceiveCastiOSExpand(1, true);
  Page page;
  QVERIFY(expanded(page, Page::IosNet));
  QVERIFY(collapsed(page, Page::IosUsb));
  QVERIFY(!settings->getReceiveCastiOSExpand(1));
}

void ReceivePageTest::tabClicksLogSaveAndScrollToTop_data() {
  QTest::addColumn<int>("tab");
  QTest::addColumn<int>("log");
  QTest::newRow("iOS again") << int(Page::TabIos) << 10400;
  QTest::newRow("Android") << int(Page::TabAndroid) << 10430;
  QTest::newRow("Windows") << int(Page::TabWindows) << 10450;
  QTest::newRow("HarmonyOS") << int(Page::TabHarmony) << 10460;
  QTest::newRow("camera") << int(Page::TabCamera) << 10480;
}

void ReceivePageTest::tabClicksLogSaveAndScrollToTop() {
  QFETCH(int, tab);
  QFETCH(int, log);
  Settings::instance()->setReceiveCastTabSelectedIndex(0);
  Page page;
  page.tabScrollArea()->verticalScrollBar()->setValue(page.tabScrollArea()->verticalScrollBar()->maximum());
  UsageIdSink logs;
  page.tabButton(tab)->click();
  QCOMPARE(logs.ids(), std::vector<int>{log});
  QCOMPARE(page.tabStack()->currentIndex(), tab);
  QCOMPARE(Settings::instance()->getReceiveCastTabSelectedIndex(), tab);
  QCOMPARE(page.tabScrollArea()->verticalScrollBar()->value(), 0);
  Settings::instance()->setReceiveCastTabSelectedIndex(0);
}

void ReceivePageTest::savedTabOutsideTheBarSelectsNone() {
  Settings::instance()->setReceiveCastTabSelectedIndex(7);
  UsageIdSink logs;
  Page page;
  QCOMPARE(page.tabStack()->currentIndex(), 0);
  for (int tab = 0; tab < Page::TabCount; ++tab) QVERIFY(!page.tabButton(tab)->isChecked());
  QVERIFY(logs.ids().empty());
  Settings::instance()->setReceiveCastTabSelectedIndex(0);
}

void ReceivePageTest::tabAndSectionsSurviveARebuiltPage() {
  {
    Page page;
    page.tabButton(Page::TabHarmony)->click();
    page.guideSection(Page::HarmonyDlna).expandButton->click();
  }
  Page rebuilt;
  QCOMPARE(rebuilt.tabStack()->currentIndex(), int(Page::TabHarmony));
  QVERIFY(rebuilt.tabButton(Page::TabHarmony)->isChecked());
  QVERIFY(expanded(rebuilt, Page::HarmonyDlna));
  QVERIFY(collapsed(rebuilt, Page::HarmonyNet));
  rebuilt.slot_harmony_wifi_connect_expand_btn_clicked(true);
  Settings::instance()->setReceiveCastTabSelectedIndex(0);
}

void ReceivePageTest::castCodeResults_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<int>("error");
  QTest::addColumn<QString>("shown");
  QTest::newRow("six characters") << QStringLiteral("482913") << 0 << QStringLiteral("482 913");
  QTest::newRow("five characters") << QStringLiteral("48291") << 0 << QStringLiteral("48291");
  QTest::newRow("seven characters") << QStringLiteral("4829135") << 0 << QStringLiteral("4829135");
  QTest::newRow("failed") << QStringLiteral("482913") << 3 << QStringLiteral("--- ---");
  QTest::newRow("failed without a code") << QString() << -1 << QStringLiteral("--- ---");
}

void ReceivePageTest::castCodeResults() {
  QFETCH(QString, code);
  QFETCH(int, error);
  QFETCH(QString, shown);
  Page page;
  const QList<QLabel*> labels = page.receiveCastCodeLabels();
  QCOMPARE(labels.size(), 4);
  for (QLabel* label : labels) QCOMPARE(label->text(), QStringLiteral("--- ---"));
  page.slot_get_castcode_result(590, code, error, QStringLiteral("busy"));
  for (QLabel* label : labels) QCOMPARE(label->text(), shown);
  QCOMPARE(g_screenCastCode.get(), code);  // also a failed result's code
}

void ReceivePageTest::addressListAndTexts_data() {
  QTest::addColumn<QString>("primary");
  QTest::addColumn<QStringList>("list");
  QTest::addColumn<QStringList>("stored");
  QTest::addColumn<QString>("ipText");
  const QString a = QStringLiteral("10.0.0.7");
  const QString p = QStringLiteral("192.168.1.20");
  QTest::newRow("primary first, empty and repeated dropped")
      << p << QStringList{QString(), a, p, a} << QStringList{p, a} << QStringLiteral("IP：192.168.1.20");
  QTest::newRow("primary not listed") << p << QStringList{a, QStringLiteral("fe80::1")}
                                      << QStringList{a, QStringLiteral("fe80::1")} << QStringLiteral("IP：192.168.1.20");
  QTest::newRow("no network") << QString() << QStringList{} << QStringList{} << QStringLiteral("当前无网络连接");
}

void ReceivePageTest::addressListAndTexts() {
  QFETCH(QString, primary);
  QFETCH(QStringList, list);
  QFETCH(QStringList, stored);
  QFETCH(QString, ipText);
  Page page;
  page.slotLocalAddressChanged(primary);
  page.slotLocalAddressesChanged(list);
  QCOMPARE(page.localAddresses(), stored);
  page.slotWifiNameChanged(QStringLiteral("Home"));
  for (QReceiveCastMachineInfo* card : page.receiveCastMachineInfos()) {
    QVERIFY(card != nullptr);
    QCOMPARE(card->ipLabel()->text(), ipText);
    QCOMPARE(card->wifiNameLabel()->text(), QStringLiteral("Wi-Fi：Home"));
  }
  page.slotWifiNameChanged(QString());
  QCOMPARE(page.receiveCastMachineInfos().first()->wifiNameLabel()->text(), QString());
  // A primary address that arrives after the list moves to its front.
  if (stored.size() > 1) {
    page.slotLocalAddressChanged(stored.last());
    QCOMPARE(page.localAddresses().first(), stored.last());
  }
}

void ReceivePageTest::wideTextsAreElidedWithATip() {
  Page page;
  QReceiveCastMachineInfo* card = page.receiveCastMachineInfos().first();
  const QString wide = QStringLiteral("设备名：") + QString(40, QLatin1Char('W'));
  card->setMachineName(wide);
  QVERIFY(card->machineNameLabel()->text().endsWith(QChar(0x2026)));
  QCOMPARE(card->machineNameLabel()->toolTip(), wide);
  card->setMachineName(QStringLiteral("设备名：PC"));
  QCOMPARE(card->machineNameLabel()->text(), QStringLiteral("设备名：PC"));
  QCOMPARE(card->machineNameLabel()->toolTip(), QString());
}

void ReceivePageTest::onlyTheGeneralSettingsGroupRenamesTheCards() {
  Settings::instance()->setBaseSettingMachineName(QStringLiteral("Studio"));
  Page page;
  for (QReceiveCastMachineInfo* card : page.receiveCastMachineInfos()) {
    QCOMPARE(card->machineNameLabel()->text(), QStringLiteral("设备名：Studio"));
  }
  Settings::instance()->setBaseSettingMachineName(QStringLiteral("Office"));
  page.slot_setting_changed(2);
  QCOMPARE(page.receiveCastMachineInfos().first()->machineNameLabel()->text(), QStringLiteral("设备名：Studio"));
  page.slot_setting_changed(4);
  QCOMPARE(page.receiveCastMachineInfos().first()->machineNameLabel()->text(), QStringLiteral("设备名：Office"));
}

void ReceivePageTest::bonjourWarning_data() {
  QTest::addColumn<int>("state");
  QTest::addColumn<bool>("shown");
  QTest::newRow("usable") << 0 << false;
  QTest::newRow("usable, already installed") << 3010 << false;
  QTest::newRow("missing") << 1 << true;
}

void ReceivePageTest::bonjourWarning() {
  QFETCH(int, state);
  QFETCH(bool, shown);
  Page page;
  QVERIFY(page.iosBonjourWidget()->isHidden());
  emit BackendObject::instance()->signal_bonjourServiceState(state);
  QCOMPARE(!page.iosBonjourWidget()->isHidden(), shown);
}

void ReceivePageTest::mqttConnectionShowsTheCardsAgain() {
  Page page;
  for (QReceiveCastMachineInfo* card : page.receiveCastMachineInfos()) card->showError(QStringLiteral("x"));
  emit CMsgForwardCenter::instance()->signalConnected();
  for (QReceiveCastMachineInfo* card : page.receiveCastMachineInfos()) QCOMPARE(card->currentIndex(), 0);
}

void ReceivePageTest::qrCodeCarriesTheEncryptedDeviceRecord() {
  Page page;
  page.updateQrCode();
  for (QRCodeWidget* view : page.receiveCastQrCodes()) QCOMPARE(view->qrText(), QString());  // no device record yet

  CRemoteDevice device;
  device.connectionCode = QStringLiteral("482913570");
  device.connectSessionId = QStringLiteral("native-session");
  g_nativeDeviceConnectionCode.set(device.connectionCode);
  CRemoteDeviceMgr::getInstance()->addDevice(device);
  page.slot_get_device_code_error(7, QStringLiteral("busy"));
  CRemoteDeviceMgr::getInstance()->removeDevice(QStringLiteral("native-session"));
  g_nativeDeviceConnectionCode.set(QString());

  QRCodeWidget* view = page.receiveCastQrCodes().first();
  QVERIFY(!view->qrText().isEmpty());
  view->setFixedSize(320, 320);
  TemporaryFolder folder;
  const QString png = QString::fromStdString((folder.path() / "qr.png").string());
  QVERIFY(view->grab().save(png));
  if (const char* keep = std::getenv("ZEPH_QR_SCREENSHOT")) view->grab().save(QString::fromLocal8Bit(keep));
  const auto run = runCaptured({"zbarimg", "--raw", "-q", png.toStdString()});
  QCOMPARE(run.status, 0);
  const std::string scanned = QString::fromStdString(run.out).trimmed().toStdString();
  QCOMPARE(QString::fromStdString(encryptbase::CAESWrapper::base64_aes_256_ecb_decrypt_with_default_pkey(scanned)),
           QStringLiteral("{\"device_type\": 2,\"device_id\": \"482913570\"}"));
  for (QRCodeWidget* other : page.receiveCastQrCodes()) QCOMPARE(other->qrText(), view->qrText());
}

namespace {

castlane_sdk_rtmp::RtmpUiState rtmpState(uint64_t generation, uint64_t revision, const QString& code,
                                         uint32_t codeState = 1, uint32_t port = 1935, bool running = true) {
  castlane_sdk_rtmp::RtmpUiState state;
  state.serviceGeneration = generation;
  state.codeRevision = revision;
  state.scheme = QStringLiteral("rtmp");
  state.port = port;
  state.appName = QStringLiteral("live");
  state.publishCode = code;
  state.codeState = codeState;
  state.running = running;
  return state;
}

}  // namespace

void ReceivePageTest::cameraStatesMerge_data() {
  using State = castlane_sdk_rtmp::RtmpUiState;
  QTest::addColumn<QList<State>>("states");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("url");
  const QString url = QStringLiteral("rtmp://192.168.1.20:1935/live");
  const State first = rtmpState(2, 5, QStringLiteral("K1"));
  QTest::newRow("first state") << QList<State>{first} << QStringLiteral("K1") << url;
  QTest::newRow("port 0 ignored") << QList<State>{first, rtmpState(3, 9, QStringLiteral("K2"), 1, 0)}
                                  << QStringLiteral("K1") << url;
  QTest::newRow("no code ignored") << QList<State>{first, rtmpState(3, 9, QString(), 4, 1935, false)}
                                   << QStringLiteral("K1") << url;
  QTest::newRow("older generation ignored") << QList<State>{first, rtmpState(1, 9, QStringLiteral("K2"))}
                                            << QStringLiteral("K1") << url;
  QTest::newRow("newer generation, lower revision")
      << QList<State>{first, rtmpState(3, 1, QStringLiteral("K2"))} << QStringLiteral("K2") << url;
  QTest::newRow("newer revision") << QList<State>{first, rtmpState(2, 6, QStringLiteral("K2"))}
                                  << QStringLiteral("K2") << url;
  QTest::newRow("same revision repeated") << QList<State>{first, rtmpState(2, 5, QStringLiteral("K9"))}
                                          << QStringLiteral("K1") << url;
  QTest::newRow("same revision, code used up") << QList<State>{first, rtmpState(2, 5, QStringLiteral("K1"), 3)}
                                               << QString() << url;
  QTest::newRow("same revision, service not ready")
      << QList<State>{first, rtmpState(2, 5, QStringLiteral("K1"), 1, 1935, false)} << QString() << QString();
}

void ReceivePageTest::cameraStatesMerge() {
  using State = castlane_sdk_rtmp::RtmpUiState;
  QFETCH(QList<State>, states);
  QFETCH(QString, code);
  QFETCH(QString, url);
  Page page;
  page.slotLocalAddressChanged(QStringLiteral("192.168.1.20"));
  page.slotLocalAddressesChanged({QStringLiteral("192.168.1.20")});
  QVERIFY(!page.cameraCopyUrlButton()->isEnabled());
  QVERIFY(!page.cameraCopyCodeButton()->isEnabled());
  for (const State& state : states) page.slot_update_camera_streaming_info(state);
  QCOMPARE(page.cameraCodeEdit()->text(), code);
  QCOMPARE(page.cameraCodeEdit()->isEnabled(), !code.isEmpty());
  QCOMPARE(page.cameraCopyCodeButton()->isEnabled(), !code.isEmpty());
  QCOMPARE(page.cameraUrlEdit()->text(), url);
  QCOMPARE(page.cameraCopyUrlButton()->isEnabled(), !url.isEmpty());
}

void ReceivePageTest::cameraPushAddresses_data() {
  QTest::addColumn<QStringList>("addresses");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QStringList>("urls");
  QTest::newRow("IPv4") << QStringList{QStringLiteral("192.168.1.20")} << QStringLiteral("live")
                        << QStringList{QStringLiteral("rtmp://192.168.1.20:1935/live")};
  QTest::newRow("IPv6 bracketed once")
      << QStringList{QStringLiteral("fe80::1"), QStringLiteral("[fd00::2]")} << QStringLiteral("live")
      << QStringList{QStringLiteral("rtmp://[fe80::1]:1935/live"), QStringLiteral("rtmp://[fd00::2]:1935/live")};
  QTest::newRow("leading slashes") << QStringList{QStringLiteral("10.0.0.7")} << QStringLiteral("///live/a")
                                   << QStringList{QStringLiteral("rtmp://10.0.0.7:1935/live/a")};
  QTest::newRow("no path") << QStringList{QStringLiteral("10.0.0.7")} << QString()
                           << QStringList{QStringLiteral("rtmp://10.0.0.7:1935")};
}

void ReceivePageTest::cameraPushAddresses() {
  QFETCH(QStringList, addresses);
  QFETCH(QString, path);
  QFETCH(QStringList, urls);
  Page page;
  page.slotLocalAddressChanged(addresses.first());
  page.slotLocalAddressesChanged(addresses);
  castlane_sdk_rtmp::RtmpUiState state = rtmpState(1, 1, QStringLiteral("K1"));
  state.appName = path;
  page.slot_update_camera_streaming_info(state);
  QCOMPARE(page.cameraStreamingEndpoints(), urls);
  QCOMPARE(page.cameraUrlEdit()->text(), urls.first());
  const bool several = urls.size() > 1;
  QCOMPARE(!page.cameraUrlListButton()->isHidden(), several);
  QCOMPARE(page.cameraUrlEdit()->textMargins().right(), several ? 36 : 12);
  QCOMPARE(page.cameraUrlList()->urls(), urls);
}

void ReceivePageTest::cameraAddressFollowsTheNetwork() {
  const QString a = QStringLiteral("10.0.0.7");
  const QString p = QStringLiteral("192.168.1.20");
  Page page;
  page.slotLocalAddressChanged(p);
  page.slotLocalAddressesChanged({a, p});
  page.slot_update_camera_streaming_info(rtmpState(1, 1, QStringLiteral("K1")));
  QCOMPARE(page.cameraUrlEdit()->text(), QStringLiteral("rtmp://192.168.1.20:1935/live"));
  // Choosing from the list keeps that address even when the primary address changes.
  emit page.cameraUrlList()->signalUrlSelected(QStringLiteral("rtmp://10.0.0.7:1935/live"));
  page.slotLocalAddressChanged(p);
  QCOMPARE(page.cameraUrlEdit()->text(), QStringLiteral("rtmp://10.0.0.7:1935/live"));
  // An unknown choice changes nothing; a vanished address gives way to the first remaining one.
  emit page.cameraUrlList()->signalUrlSelected(QStringLiteral("rtmp://1.2.3.4:1935/live"));
  QCOMPARE(page.cameraUrlEdit()->text(), QStringLiteral("rtmp://10.0.0.7:1935/live"));
  page.slotLocalAddressesChanged({p});
  QCOMPARE(page.cameraUrlEdit()->text(), QStringLiteral("rtmp://192.168.1.20:1935/live"));
  page.slotLocalAddressChanged(QString());
  page.slotLocalAddressesChanged({});
  QCOMPARE(page.cameraUrlEdit()->text(), QString());
  QVERIFY(!page.cameraCopyUrlButton()->isEnabled());
}

void ReceivePageTest::cameraCopiesWhatIsShown() {
  Page page;
  page.slotLocalAddressChanged(QStringLiteral("192.168.1.20"));
  page.slotLocalAddressesChanged({QStringLiteral("192.168.1.20")});
  QApplication::clipboard()->setText(QStringLiteral("before"));
  UsageIdSink logs;
  page.copyCameraStreamingUrl(QString(), false);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
  page.slot_update_camera_streaming_info(rtmpState(1, 1, QStringLiteral("K1")));
  page.cameraCopyUrlButton()->click();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("rtmp://192.168.1.20:1935/live"));
  page.cameraCopyCodeButton()->click();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("K1"));
  QCOMPARE(logs.ids(), (std::vector<int>{10481, 10482}));
}

namespace {

// Records the addresses the page hands to the desktop instead of opening them.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  UrlRecorder() {
    for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https")}) {
      QDesktopServices::setUrlHandler(scheme, this, "open");
    }
  }
  ~UrlRecorder() override {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  }
  QList<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.append(url); }
};

QPushButton* linkIn(QWidget* frame, const QString& text) {
  for (QPushButton* button : frame->findChildren<QPushButton*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

}  // namespace

void ReceivePageTest::guideLinksOpenTutorialsAndAskBeforeRestarting_data() {
  QTest::addColumn<int>("section");
  QTest::addColumn<QString>("tutorial");
  QTest::addColumn<QString>("question");
  QTest::addColumn<bool>("dlna");
  QTest::newRow("iOS mirror") << int(Page::IosMirror) << CLangMgr::getIosWirelessTutorialUrl()
                              << QStringLiteral("是否立即重启iOS无线服务？") << false;
  for (Page::Section section : {Page::IosDlna, Page::AndroidDlna, Page::HarmonyDlna}) {
    QTest::newRow(qPrintable(QStringLiteral("video apps %1").arg(section)))
        << int(section) << CLangMgr::getDLANTutorialUrl()
        << QStringLiteral("本机DLNA服务异常，是否立即重启服务后使用？") << true;
  }
}

void ReceivePageTest::guideLinksOpenTutorialsAndAskBeforeRestarting() {
  QFETCH(int, section);
  QFETCH(QString, tutorial);
  QFETCH(QString, question);
  QFETCH(bool, dlna);
  Page page;
  QWidget* frame = page.guideSection(static_cast<Page::Section>(section)).frame;
  UrlRecorder recorder;
  linkIn(frame, QStringLiteral("查看教程"))->click();
  QCOMPARE(recorder.urls, QList<QUrl>{QUrl(tutorial)});

  QSignalSpy restartDlna(&page, &Page::signalRestartDlnaService);
  QSignalSpy restartIos(&page, &Page::signalRestartiOSService);
  QStringList asked;
  unsigned int answer = 2;  // "暂不"
  Page::setRestartQuestion([&](QWidget*, const QString& text) {
    asked.append(text);
    return answer;
  });
  QPushButton* restart = linkIn(frame, QStringLiteral("重启投屏服务"));
  restart->click();
  QCOMPARE(restartDlna.size() + restartIos.size(), 0);
  answer = 1;  // "重启"
  restart->click();
  Page::setRestartQuestion(nullptr);
  QCOMPARE(asked, (QStringList{question, question}));
  QCOMPARE(restartDlna.size(), dlna ? 1 : 0);
  QCOMPARE(restartIos.size(), dlna ? 0 : 1);
}

QTEST_MAIN(ReceivePageTest)
#include "receive_page_test.moc"
