#include "UI/page_receivecast/page_receive_cast.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "UI/page_receivecast/receive_cast_machine_info.h"
#include "base/log_msg.h"
#include "common/backend_object.h"
#include "common/utils.h"
#include "common/wireless_qr_text.h"
#include "config/lang_mgr.h"
#include "config/settings.h"
#include "controlUI/qr_code_widget.h"
#include "main/global_texts.h"
#include "network/msg_forward_center.h"
#include "controlUI/tab_switch_button.h"
#include "controlUI/text_button_with_right_icon.h"
#include "logger/WebLogger/log_worker.h"
#include "qtessella/QSvgLabelSc.h"

namespace {

const QString kExpandSprite = QStringLiteral(":Img/res/btn_cast_expand_16x16.svg");
const QString kExpandedImage = QStringLiteral(":/Img/res/bk_ios_cast_introduce_504x320_2x.png");

enum Platform { Ios, Android, Windows, Harmony };

// What the expand operation needs of each guide section besides its widgets.
struct SectionFacts {
  Platform platform;
  int settingIndex;  // the platform's expand-flag index
  const char* frameName;
  const char* collapsedImage;
  bool plainImage;  // the mirror frame draws its picture unscaled
  std::initializer_list<CPageReceiveCast::Section> siblings;
};

using S = CPageReceiveCast;
const SectionFacts kSections[S::SectionCount] = {
    {Ios, 0, "iOSNetFrame", ":/Img/res/bk_cast_receive_app_504x108_2x.png", false, {S::IosMirror, S::IosUsb, S::IosDlna}},
    {Ios, 3, "iOSWifiFrame", ":/Img/res/bk_cast_receive_net_504x108_2x.png", true, {S::IosNet, S::IosUsb, S::IosDlna}},
    {Ios, 1, "iOSUsbFrame", ":/Img/res/bk_cast_receive_usb_504x108_2x.png", false, {S::IosMirror, S::IosNet, S::IosDlna}},
    {Ios, 2, "iOSAppFrame", ":/Img/res/bk_cast_receive_dlna_504x108_2x.png", false, {S::IosMirror, S::IosNet, S::IosUsb}},
    {Android, 0, "AndroidWifiFrame", ":/Img/res/bk_cast_receive_app_504x108_2x.png", false, {S::AndroidUsb, S::AndroidDlna}},
    {Android, 1, "AndroidUsbFrame", ":/Img/res/bk_cast_receive_usb_504x108_2x.png", false, {S::AndroidNet, S::AndroidDlna}},
    {Android, 2, "AndroidAppFrame", ":/Img/res/bk_cast_receive_dlna_504x108_2x.png", false, {S::AndroidNet, S::AndroidUsb}},
    {Windows, 0, "WinWifiFrame", ":/Img/res/bk_cast_receive_app_504x108_2x.png", false, {}},
    {Harmony, 0, "HarmonyWifiFrame", ":/Img/res/bk_cast_receive_app_504x108_2x.png", false, {S::HarmonyDlna}},
    {Harmony, 2, "HarmonyAppFrame", ":/Img/res/bk_cast_receive_dlna_504x108_2x.png", false, {S::HarmonyNet}},
};

// Restore order of the saved expand flags.
constexpr S::Section kRestoreOrder[] = {S::IosNet,     S::IosMirror,   S::IosUsb,     S::IosDlna,    S::AndroidNet,
                                        S::AndroidUsb, S::AndroidDlna, S::WindowsNet, S::HarmonyNet, S::HarmonyDlna};

bool savedExpand(const SectionFacts& facts) {
  Settings* settings = Settings::instance();
  switch (facts.platform) {
    case Ios:
      return settings->getReceiveCastiOSExpand(facts.settingIndex);
    case Android:
      return settings->getReceiveCastAndroidExpand(facts.settingIndex);
    case Windows:
      return settings->getReceiveCastWinExpand(facts.settingIndex);
    case Harmony:
      return settings->getReceiveCastHarmonyExpand(facts.settingIndex);
  }
  return false;
}

void saveExpand(const SectionFacts& facts, bool expand) {
  Settings* settings = Settings::instance();
  switch (facts.platform) {
    case Ios:
      settings->setReceiveCastiOSExpand(facts.settingIndex, expand);
      break;
    case Android:
      settings->setReceiveCastAndroidExpand(facts.settingIndex, expand);
      break;
    case Windows:
      settings->setReceiveCastWinExpand(facts.settingIndex, expand);
      break;
    case Harmony:
      settings->setReceiveCastHarmonyExpand(facts.settingIndex, expand);
      break;
  }
}

QString frameSheet(const SectionFacts& facts, const QString& image) {
  return QStringLiteral("QWidget#%1{%2:url(%3);}")
      .arg(QLatin1String(facts.frameName),
           facts.plainImage ? QStringLiteral("image") : QStringLiteral("border-image"), image);
}

struct TabFacts {
  int id;
  const char* text;
  int clickLog;
};
// Left to right as the bar shows them; the ids order the stack.
const TabFacts kTabBar[] = {{S::TabIos, "iOS", 10400},
                            {S::TabAndroid, "Android", 10430},
                            {S::TabHarmony, QT_TRANSLATE_NOOP("CPageReceiveCast", "鸿蒙系统"), 10460},
                            {S::TabWindows, "Windows", 10450},
                            {S::TabCamera, QT_TRANSLATE_NOOP("CPageReceiveCast", "相机设备"), 10480}};

QString scrollBarStyle() {
  const QString area = QStringLiteral("QScrollArea#ReceiveCastTabScrollArea ");
  return area + QStringLiteral("QScrollBar:vertical{width:4px;margin:0px;padding:0px;border:none;background:transparent;}") +
         area + QStringLiteral("QScrollBar::groove:vertical{background:transparent;border:none;margin:0px;}") + area +
         QStringLiteral("QScrollBar::handle:vertical{border:none;border-radius:2px;background:#DCDEE4;margin:0px;"
                        "width:4px;min-width:4px;max-width:4px;min-height:60px;}") +
         area + QStringLiteral("QScrollBar::handle:vertical:hover{background:#C0C4CE;}") + area +
         QStringLiteral("QScrollBar::handle:vertical:pressed{background:#A0A6B4;}") + area +
         QStringLiteral("QScrollBar::add-line:vertical,") + area +
         QStringLiteral("QScrollBar::sub-line:vertical{width:0px;height:0px;border:none;background:transparent;"
                        "image:none;subcontrol-origin:padding;}") +
         area + QStringLiteral("QScrollBar::add-page:vertical,") + area +
         QStringLiteral("QScrollBar::sub-page:vertical{background:transparent;}");
}

// Scrolls only while there is something to scroll; otherwise the wheel stops here.
class QReceiveCastScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    const QScrollBar* bar = verticalScrollBar();
    if (bar != nullptr && bar->isVisible() && bar->minimum() != bar->maximum()) {
      QScrollArea::wheelEvent(event);
      return;
    }
    event->accept();
  }
};

}  // namespace

CPageReceiveCast::CPageReceiveCast(QWidget* parent) : IViewBase(parent) {
  setFixedSize(800, 596);
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setBrush(QPalette::All, QPalette::Window, QColor("#FFFFFF"));
  setPalette(background);

  m_tabGroup = new QButtonGroup(this);
  m_tabGroup->setExclusive(true);
  auto* tabRow = new QHBoxLayout;
  tabRow->setContentsMargins(0, 0, 0, 0);
  tabRow->setSpacing(0);
  bool first = true;
  for (const TabFacts& tab : kTabBar) {
    auto* button = new QTabSWitchButton(this, QStringLiteral(":Img/res/btn_tab_cast_system_16x16.svg"), 4, 5, tab.id);
    button->setBkImage(QStringLiteral(":Img/res/bk_tab_switch_btn_100x40@2x.png"), 100, 40);
    button->setText(tab.id == TabHarmony || tab.id == TabCamera ? tr(tab.text) : QString::fromLatin1(tab.text));
    button->setFixedSize(100, 40);
    button->setCheckable(true);
    m_tabGroup->addButton(button, tab.id);
    if (!first) tabRow->addSpacing(4);
    first = false;
    tabRow->addWidget(button);
  }
  tabRow->addStretch(1);
  connect(m_tabGroup, &QButtonGroup::idClicked, this, &CPageReceiveCast::selectTab);

  m_pStackedWidget = new QStackedWidget(this);
  m_pStackedWidget->setAttribute(Qt::WA_TranslucentBackground);
  m_pStackedWidget->setObjectName(QStringLiteral("m_pStackedWidget"));
  m_pStackedWidget->setStyleSheet(QStringLiteral("QWidget#m_pStackedWidget{background: transparent;}"));
  m_pStackedWidget->setFixedWidth(508);
  m_pStackedWidget->addWidget(createiOSUI());
  m_pStackedWidget->addWidget(createAndroidUI());
  m_pStackedWidget->addWidget(createWindowsUI());
  m_pStackedWidget->addWidget(createHarmonyUI());
  m_pStackedWidget->addWidget(createCameraUI());

  m_scrollBarStyle = scrollBarStyle();
  m_tabScrollArea = new QReceiveCastScrollArea(this);
  m_tabScrollArea->setObjectName(QStringLiteral("ReceiveCastTabScrollArea"));
  m_tabScrollArea->setStyleSheet(
      QStringLiteral("QScrollArea#ReceiveCastTabScrollArea{background-color: transparent;}") + m_scrollBarStyle);
  m_tabScrollArea->setWidget(m_pStackedWidget);
  m_tabScrollArea->setFixedSize(512, 540);
  m_tabScrollArea->setFrameShape(QFrame::NoFrame);
  m_tabScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_tabScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_tabScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
  m_tabScrollArea->setWidgetResizable(true);
  m_tabScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_tabScrollArea->viewport()->setAutoFillBackground(false);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(6);
  column->addLayout(tabRow);
  column->addSpacing(3);
  column->addWidget(m_tabScrollArea);
  column->addSpacing(7);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addSpacing(12);
  row->addLayout(column);
  row->addSpacing(12);
  row->addStretch(1);

  const int savedTab = Settings::instance()->getReceiveCastTabSelectedIndex();
  if (QAbstractButton* button = m_tabGroup->button(savedTab)) button->click();
  restoreExpandStates();
  updateCastTabScrollArea(true);
  slot_setting_changed(4);

  BackendObject* backend = BackendObject::instance();
  connect(backend, &BackendObject::localAddressesChanged, this, &CPageReceiveCast::slotLocalAddressesChanged);
  slotLocalAddressChanged(backend->localAddress());
  slotLocalAddressesChanged(backend->localAddresses());
  slotWifiNameChanged(backend->wifiName());
  connect(backend, SIGNAL(signal_bonjourServiceState(int)), this, SLOT(slotBonjourServiceState(int)));
  connect(CMsgForwardCenter::instance(), &CMsgForwardCenter::signalConnected, this,
          &CPageReceiveCast::slot_mqtt_connected);
}

CPageReceiveCast::~CPageReceiveCast() = default;

QTabSWitchButton* CPageReceiveCast::tabButton(int id) const {
  return static_cast<QTabSWitchButton*>(m_tabGroup->button(id));
}

void CPageReceiveCast::selectTab(int id) {
  for (const TabFacts& tab : kTabBar) {
    if (tab.id == id) QLogWorker::sendRoreRezovLog(tab.clickLog);
  }
  m_pStackedWidget->setCurrentIndex(id);
  Settings::instance()->setReceiveCastTabSelectedIndex(id);
  updateCastTabScrollArea(true);
}

void CPageReceiveCast::restoreExpandStates() {
  // An expanding section collapses its siblings and saves that, so of two saved expanded
  // sections of a tab only the first in this order stays expanded.
  for (Section section : kRestoreOrder) setSectionExpanded(section, savedExpand(kSections[section]));
}

void CPageReceiveCast::setSectionExpanded(Section section, bool expand) {
  const SectionFacts& facts = kSections[section];
  saveExpand(facts, expand);
  const GuideSection& widgets = m_sections[section];
  if (widgets.frame != nullptr) {
    widgets.frame->setFixedHeight(expand ? 320 : 108);
    widgets.frame->setStyleSheet(frameSheet(facts, expand ? kExpandedImage : QString::fromLatin1(facts.collapsedImage)));
  }
  if (widgets.stack != nullptr) {
    widgets.stack->setFixedHeight(expand ? 272 : 60);
    widgets.stack->setCurrentIndex(expand ? 1 : 0);
  }
  if (widgets.expandButton != nullptr) {
    widgets.expandButton->setImage(kExpandSprite, 4, 2, expand ? 1 : 0);
    widgets.expandButton->setText(expand ? tr("收起") : tr("展开"));
  }
  if (expand) {
    for (Section sibling : facts.siblings) setSectionExpanded(sibling, false);
  }
  updateCastTabScrollArea(false);
}

void CPageReceiveCast::slot_ios_net_connect_expand_btn_clicked(bool expand) { setSectionExpanded(IosNet, expand); }
void CPageReceiveCast::slot_ios_wifi_connect_expand_btn_clicked(bool expand) { setSectionExpanded(IosMirror, expand); }
void CPageReceiveCast::slot_ios_usb_connect_expand_btn_clicked(bool expand) { setSectionExpanded(IosUsb, expand); }
void CPageReceiveCast::slot_ios_app_dlna_connect_expand_btn_clicked(bool expand) { setSectionExpanded(IosDlna, expand); }
void CPageReceiveCast::slot_android_wifi_connect_expand_btn_clicked(bool expand) {
  setSectionExpanded(AndroidNet, expand);
}
void CPageReceiveCast::slot_android_usb_connect_expand_btn_clicked(bool expand) {
  setSectionExpanded(AndroidUsb, expand);
}
void CPageReceiveCast::slot_android_app_connect_expand_btn_clicked(bool expand) {
  setSectionExpanded(AndroidDlna, expand);
}
void CPageReceiveCast::slot_windows_wifi_connect_expand_btn_clicked(bool expand) {
  setSectionExpanded(WindowsNet, expand);
}
void CPageReceiveCast::slot_harmony_wifi_connect_expand_btn_clicked(bool expand) {
  setSectionExpanded(HarmonyNet, expand);
}
void CPageReceiveCast::slot_harmony_app_connect_expand_btn_clicked(bool expand) {
  setSectionExpanded(HarmonyDlna, expand);
}

void CPageReceiveCast::updateCastTabScrollArea(bool scrollToTop) {
  if (m_tabScrollArea == nullptr || m_pStackedWidget == nullptr) return;
  QWidget* current = m_pStackedWidget->currentWidget();
  if (current == nullptr) return;
  if (current->layout() != nullptr) current->layout()->activate();
  m_pStackedWidget->setFixedHeight(std::max(current->sizeHint().height(), m_tabScrollArea->viewport()->height()));
  m_tabScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  if (scrollToTop) m_tabScrollArea->verticalScrollBar()->setValue(0);
}

// ---- Building blocks ----

QSvgLabelSc* CPageReceiveCast::createReceiveCastTypeIcon(int cell) {
  auto* icon = new QSvgLabelSc(this);
  icon->setFixedSize(20, 20);
  icon->setSvg(QStringLiteral(":Img/res/icon_cast_receive_type_20x20.svg"), 1, 4, 0, cell);
  return icon;
}

QLabel* CPageReceiveCast::createReceiveCastTypeCaption(const QString& text, QWidget* parent) {
  auto* caption = new QLabel(text, parent);
  caption->setFixedHeight(18);
  caption->setStyleSheet(QStringLiteral("QLabel{font-size:13px;color:#212429;font:bold;}"));
  return caption;
}

QLabel* CPageReceiveCast::createReceiveCastCastTypeTitle() {
  auto* title = new QLabel(tr("投屏方式："), this);
  title->setFixedHeight(16);
  title->setStyleSheet(QStringLiteral("QLabel{font-size:13px;color:#212429;}"));
  return title;
}

QLabel* CPageReceiveCast::createReceiveCastLocalMachineTitle() {
  auto* title = new QLabel(tr("本机信息："), this);
  title->setFixedHeight(16);
  title->setStyleSheet(QStringLiteral("QLabel{font-size:13px;color:#212429;}"));
  return title;
}

QTextButtonWithRightIcon* CPageReceiveCast::createReceiveCastExpandButton(int variant) {
  return new QTextButtonWithRightIcon(this, kExpandSprite, 4, 2, variant);
}

void CPageReceiveCast::setupReceiveCastExpandButtonColors(QTextButtonWithRightIcon* button) {
  button->setTextNomalColor(QColor("#7882A0"));
  button->setTextHoverColor(QColor("#1277FF"));
  button->setTextPressedColor(QColor("#106BE6"));
  button->setTextDisabledColor(QColor("#C3C8D5"));
  button->setBkNomalColor(QColor());
  button->setBkHoverColor(QColor());
  button->setBkPressColor(QColor());
  button->setBkDisabledColor(QColor());
}

// ---- Machine facts, cast code and QR code ----

QList<QRCodeWidget*> CPageReceiveCast::receiveCastQrCodes() const {
  return {m_iosQrCode, m_androidQrCode, m_harmonyQrCode};
}

QList<QLabel*> CPageReceiveCast::receiveCastCodeLabels() const {
  return {m_winCastCodeLabel, m_androidCastCodeLabel, m_iosCastCodeLabel, m_harmonyCastCodeLabel};
}

QList<QReceiveCastMachineInfo*> CPageReceiveCast::receiveCastMachineInfos() const {
  return {m_iosWifiMachineInfo,  m_iosAppMachineInfo, m_iosNetMachineInfo,      m_androidWifiMachineInfo,
          m_androidAppMachineInfo, m_winMachineInfo,  m_harmonyWifiMachineInfo, m_harmonyAppMachineInfo};
}

void CPageReceiveCast::slotLocalAddressChanged(QString ipaddress) {
  m_localAddress = ipaddress;
  if (!ipaddress.isEmpty() && m_localAddresses.contains(ipaddress)) {
    m_localAddresses.removeAll(ipaddress);
    m_localAddresses.prepend(ipaddress);
  }
  const QString text = ipaddress.isEmpty() ? tr("当前无网络连接") : tr("IP：") + ipaddress;
  for (QReceiveCastMachineInfo* card : receiveCastMachineInfos()) {
    if (card != nullptr) card->setIpAddress(text);
  }
  refreshCameraStreamingInfo();
}

void CPageReceiveCast::slotLocalAddressesChanged(QList<QString> ipAddresses) {
  QStringList addresses;
  for (const QString& address : ipAddresses) {
    if (!address.isEmpty() && !addresses.contains(address)) addresses.append(address);
  }
  if (!m_localAddress.isEmpty() && addresses.contains(m_localAddress)) {
    addresses.removeAll(m_localAddress);
    addresses.prepend(m_localAddress);
  }
  m_localAddresses = addresses;
  refreshCameraStreamingInfo();
}

void CPageReceiveCast::slotWifiNameChanged(QString wifiName) {
  const QString text = wifiName.isEmpty() ? QString() : tr("Wi-Fi：") + wifiName;
  for (QReceiveCastMachineInfo* card : receiveCastMachineInfos()) {
    if (card != nullptr) card->setWifiName(text);
  }
}

void CPageReceiveCast::slot_setting_changed(int tabIndex) {
  // Only the general group carries the device name.
  if (tabIndex != 4) return;
  const QString name =
      Utils::getMachineName(Settings::instance()->getBaseSettingMachineName(), CLangMgr::getToolsName());
  const QString text = QStringLiteral("%1%2").arg(tr("设备名："), name);
  for (QReceiveCastMachineInfo* card : receiveCastMachineInfos()) {
    if (card != nullptr) card->setMachineName(text);
  }
}

void CPageReceiveCast::slotBonjourServiceState(int state) {
  if (m_iosBonjourWidget == nullptr) return;
  // 0 and 3010 both mean the service is usable.
  m_iosBonjourWidget->setVisible(state != 0 && state != 3010);
}

void CPageReceiveCast::slot_mqtt_connected() {
  for (QReceiveCastMachineInfo* card : receiveCastMachineInfos()) {
    if (card != nullptr) card->showNormal();
  }
}

QString CPageReceiveCast::castCodeDisplay(const QString& code) {
  if (code.size() != 6) return code;
  return code.left(3) + QLatin1Char(' ') + code.mid(3);
}

void CPageReceiveCast::slot_get_castcode_result(long long, QString screenCastCode, int err_code, QString err_msg) {
  g_screenCastCode.set(screenCastCode);
  QString shown;
  if (err_code != 0) {
    LOG(ERROR) << "get CastCode failed! " << err_code << " : " << err_msg.toStdString();
    shown = QStringLiteral("--- ---");
  } else {
    shown = castCodeDisplay(screenCastCode);
  }
  for (QLabel* label : receiveCastCodeLabels()) {
    if (label != nullptr) label->setText(shown);
  }
}

void CPageReceiveCast::updateQrCode() {
  const QString payload = makeWirelessQrJson();
  for (QRCodeWidget* view : receiveCastQrCodes()) {
    if (view != nullptr) view->makeAndroidQrCode(payload);
  }
}

void CPageReceiveCast::slot_get_device_code_error(int, QString) { updateQrCode(); }

void CPageReceiveCast::slot_user_login_changed(User, bool login, bool) {
  if (!login) resetCastDeviceListForLogout();
}

void CPageReceiveCast::resetCastDeviceListForLogout() { m_castStartingDeviceIds.clear(); }

void CPageReceiveCast::closeDeviceScreenWallForLogout() { m_screenWallDeviceIds.clear(); }

void CPageReceiveCast::closeDeviceScreenWallForApplicationExit() { m_screenWallDeviceIds.clear(); }
