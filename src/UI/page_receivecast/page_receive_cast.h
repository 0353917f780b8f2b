// The main window's first page: how to cast a phone, tablet, computer or camera to this
// computer (one tab per sender platform, each a column of collapsible guide sections) and
// the devices that are connected or casting.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "UI/common/view_base.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_types.h"

class QButtonGroup;
class QImageButton;
class QPushButton;
class QStreamingUrlList;
class QZephLineEditPasswordDisplay;
class QRCodeWidget;
class QReceiveCastMachineInfo;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QSvgLabelSc;
class QTabSWitchButton;
class QTextButtonWithRightIcon;

class CPageReceiveCast : public IViewBase {
  Q_OBJECT

 public:
  enum Tab { TabIos = 0, TabAndroid = 1, TabWindows = 2, TabHarmony = 3, TabCamera = 4, TabCount = 5 };
  // The collapsible guide sections of the platform tabs.
  enum Section {
    IosNet,
    IosMirror,
    IosUsb,
    IosDlna,
    AndroidNet,
    AndroidUsb,
    AndroidDlna,
    WindowsNet,
    HarmonyNet,
    HarmonyDlna,
    SectionCount
  };
  struct GuideSection {
    QWidget* frame = nullptr;
    QStackedWidget* stack = nullptr;
    QTextButtonWithRightIcon* expandButton = nullptr;
  };

  explicit CPageReceiveCast(QWidget* parent = nullptr);
  ~CPageReceiveCast() override;

  // The live widgets of the tabs, in a fixed order; entries may be null.
  QList<QRCodeWidget*> receiveCastQrCodes() const;
  QList<QLabel*> receiveCastCodeLabels() const;
  QList<QReceiveCastMachineInfo*> receiveCastMachineInfos() const;
  QWidget* iosBonjourWidget() const { return m_iosBonjourWidget; }
  const QStringList& localAddresses() const { return m_localAddresses; }

  // Camera tab: the push address for one host ("" while the ingest service is not ready),
  // and for every local address in list order.
  QString cameraStreamingEndpoint(const QString& host) const;
  QStringList cameraStreamingEndpoints() const;
  void refreshCameraStreamingInfo();
  void copyCameraStreamingUrl(const QString& url, bool fromList);
  const castlane_sdk_rtmp::RtmpUiState& cameraStreamingState() const { return m_cameraStreamingState; }
  QZephLineEditPasswordDisplay* cameraUrlEdit() const { return m_cameraUrlEdit; }
  QZephLineEditPasswordDisplay* cameraCodeEdit() const { return m_cameraCodeEdit; }
  QPushButton* cameraCopyUrlButton() const { return m_cameraCopyUrlBtn; }
  QPushButton* cameraCopyCodeButton() const { return m_cameraCopyCodeBtn; }
  QImageButton* cameraUrlListButton() const { return m_cameraUrlListBtn; }
  QStreamingUrlList* cameraUrlList() const { return m_cameraUrlList; }

  // Asks whether to restart a receive service; answers 1 for "重启". Tests put their own
  // answer in; null restores the message box.
  using RestartQuestion = std::function<unsigned int(QWidget* parent, const QString& question)>;
  static void setRestartQuestion(RestartQuestion question);

  // A six-character cast code with a blank after its third character; others unchanged.
  static QString castCodeDisplay(const QString& code);
  // Renders the QR codes of the page again.
  void updateQrCode();
  void closeDeviceScreenWallForLogout();
  void closeDeviceScreenWallForApplicationExit();
  void resetCastDeviceListForLogout();
  // Fits the tab stack to the current tab.
  void updateCastTabScrollArea(bool scrollToTop);

  const GuideSection& guideSection(Section section) const { return m_sections[section]; }
  QTabSWitchButton* tabButton(int id) const;
  QStackedWidget* tabStack() const { return m_pStackedWidget; }
  QScrollArea* tabScrollArea() const { return m_tabScrollArea; }

  // Building blocks of the guide sections.
  QSvgLabelSc* createReceiveCastTypeIcon(int cell);
  QLabel* createReceiveCastTypeCaption(const QString& text, QWidget* parent);
  QLabel* createReceiveCastCastTypeTitle();
  QLabel* createReceiveCastLocalMachineTitle();
  QTextButtonWithRightIcon* createReceiveCastExpandButton(int variant);
  static void setupReceiveCastExpandButtonColors(QTextButtonWithRightIcon* button);

 signals:
  void signalRestartDlnaService();
  void signalRestartiOSService();

 public slots:
  void slot_user_login_changed(User user, bool login, bool bExit) override;
  void slot_setting_changed(int tabIndex) override;
  void slot_get_castcode_result(long long expire, QString screenCastCode, int err_code, QString err_msg);
  void slot_get_device_code_error(int code, QString message);
  void slotLocalAddressChanged(QString ipaddress) override;
  void slotLocalAddressesChanged(QList<QString> ipAddresses);
  void slotWifiNameChanged(QString wifiName) override;
  void slotBonjourServiceState(int state);
  void slot_mqtt_connected();
  void slot_update_camera_streaming_info(castlane_sdk_rtmp::RtmpUiState state);

  void slot_ios_net_connect_expand_btn_clicked(bool expand);
  void slot_ios_wifi_connect_expand_btn_clicked(bool expand);
  void slot_ios_usb_connect_expand_btn_clicked(bool expand);
  void slot_ios_app_dlna_connect_expand_btn_clicked(bool expand);
  void slot_android_wifi_connect_expand_btn_clicked(bool expand);
  void slot_android_usb_connect_expand_btn_clicked(bool expand);
  void slot_android_app_connect_expand_btn_clicked(bool expand);
  void slot_windows_wifi_connect_expand_btn_clicked(bool expand);
  void slot_harmony_wifi_connect_expand_btn_clicked(bool expand);
  void slot_harmony_app_connect_expand_btn_clicked(bool expand);

 private:
  // Tab builders; each fills its guide sections and returns the tab widget.
  QWidget* createiOSUI();
  QWidget* createAndroidUI();
  QWidget* createWindowsUI();
  QWidget* createHarmonyUI();
  QWidget* createCameraUI();
  // One guide section in the shape all platform tabs share; `guide` is the expanded page's
  // column under the headline.
  QWidget* buildGuideSection(Section section, QWidget* tab, const QString& caption, int iconCell, int buttonVariant,
                             const QStringList& summary, const QString& headline, QWidget* guide,
                             QWidget* badge = nullptr);
  // Guide contents under a section's headline: the steps with this computer's code (QR view
  // and cast code when `qrCode` is given) and the machine-information card.
  QWidget* codeGuide(const QStringList& steps, QRCodeWidget** qrCode, QLabel** codeLabel,
                     QReceiveCastMachineInfo** card, const QString& cardName, const QString& errorName);
  // `tutorialUrl` and `restartQuestion` add the "查看教程" and "重启投屏服务" links; the
  // restart emits `restartSignal` when the user agrees.
  QWidget* cardGuide(const QStringList& steps, QWidget* extra, QReceiveCastMachineInfo** card,
                     const QString& cardName, const QString& errorName, const QString& tutorialUrl = {},
                     const QString& restartQuestion = {}, void (CPageReceiveCast::*restartSignal)() = nullptr);
  void askRestart(const QString& question, void (CPageReceiveCast::*restartSignal)());

  void selectTab(int id);
  void setSectionExpanded(Section section, bool expand);
  void restoreExpandStates();

  QButtonGroup* m_tabGroup = nullptr;
  QStackedWidget* m_pStackedWidget = nullptr;
  QScrollArea* m_tabScrollArea = nullptr;
  QString m_scrollBarStyle;
  std::array<GuideSection, SectionCount> m_sections{};
  QRCodeWidget* m_iosQrCode = nullptr;
  QRCodeWidget* m_androidQrCode = nullptr;
  QRCodeWidget* m_harmonyQrCode = nullptr;
  QLabel* m_winCastCodeLabel = nullptr;
  QLabel* m_androidCastCodeLabel = nullptr;
  QLabel* m_iosCastCodeLabel = nullptr;
  QLabel* m_harmonyCastCodeLabel = nullptr;
  QReceiveCastMachineInfo* m_iosWifiMachineInfo = nullptr;
  QReceiveCastMachineInfo* m_iosAppMachineInfo = nullptr;
  QReceiveCastMachineInfo* m_iosNetMachineInfo = nullptr;
  QReceiveCastMachineInfo* m_androidWifiMachineInfo = nullptr;
  QReceiveCastMachineInfo* m_androidAppMachineInfo = nullptr;
  QReceiveCastMachineInfo* m_winMachineInfo = nullptr;
  QReceiveCastMachineInfo* m_harmonyWifiMachineInfo = nullptr;
  QReceiveCastMachineInfo* m_harmonyAppMachineInfo = nullptr;
  QWidget* m_iosBonjourWidget = nullptr;
  castlane_sdk_rtmp::RtmpUiState m_cameraStreamingState;
  QString m_cameraStreamingAddress;
  QZephLineEditPasswordDisplay* m_cameraUrlEdit = nullptr;
  QZephLineEditPasswordDisplay* m_cameraCodeEdit = nullptr;
  QPushButton* m_cameraCopyUrlBtn = nullptr;
  QPushButton* m_cameraCopyCodeBtn = nullptr;
  QImageButton* m_cameraUrlListBtn = nullptr;
  QStreamingUrlList* m_cameraUrlList = nullptr;
  QString m_localAddress;
  QStringList m_localAddresses;
  QStringList m_castStartingDeviceIds;
  QStringList m_screenWallDeviceIds;
};
