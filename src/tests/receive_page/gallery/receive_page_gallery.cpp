// Shows the main window on the receive page with one tab selected and live facts filled in,
// for screenshots. Usage: receive_page_gallery ios|android|harmony|windows|camera
#include <QApplication>
#include <QFile>
#include <QTimer>

#include "UI/mainWindow/main_window.h"
#include "UI/mainWindow/main_window_content.h"
#include "UI/page_receivecast/page_receive_cast.h"
#include "config/settings.h"
#include "controlUI/tab_switch_button.h"
#include "device/remote_device_mgr.h"
#include "main/global_texts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QFile style(QStringLiteral(":/qss/res/qss/default.css"));
  if (style.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(style.readAll()));
  const QString family = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("ios");
  Settings::instance()->setFirstRunning(false);
  Settings::instance()->setMainNavSelectedIndex(0);
  MainWindow::Environment environment;
  environment.quitApplication = [] {};
  MainWindow window(environment);
  window.setWindowTitle(QStringLiteral("receive page gallery: ") + family);
  window.showMqttConnectedStatus();
  window.updateCastPrivacyModeDisplay();

  CPageReceiveCast* page = window.content()->receiveCastPage();
  // After the start-up's own (failing, offline) code requests have run.
  QTimer::singleShot(1500, page, [page] {
    page->slotLocalAddressChanged(QStringLiteral("192.168.1.20"));
    page->slotLocalAddressesChanged({QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.7")});
    page->slotWifiNameChanged(QStringLiteral("Studio-5G"));
    page->slot_get_castcode_result(590, QStringLiteral("482913"), 0, QString());
    CRemoteDevice device;
    device.connectionCode = QStringLiteral("482913570");
    device.connectSessionId = QStringLiteral("native");
    g_nativeDeviceConnectionCode.set(device.connectionCode);
    CRemoteDeviceMgr::getInstance()->addDevice(device);
    page->updateQrCode();
    castlane_sdk_rtmp::RtmpUiState rtmp;
    rtmp.serviceGeneration = 1;
    rtmp.codeRevision = 1;
    rtmp.scheme = QStringLiteral("rtmp");
    rtmp.port = 1935;
    rtmp.appName = QStringLiteral("live");
    rtmp.publishCode = QStringLiteral("k7Q2mX9p");
    rtmp.codeState = 1;
    rtmp.running = true;
    page->slot_update_camera_streaming_info(rtmp);

  });
  const QStringList tabs = {QStringLiteral("ios"), QStringLiteral("android"), QStringLiteral("windows"),
                            QStringLiteral("harmony"), QStringLiteral("camera")};
  const int tab = std::max(0, static_cast<int>(tabs.indexOf(family)));
  page->tabButton(tab)->click();
  window.move(40, 40);
  window.show();
  return QApplication::exec();
}
