// The platform tabs of the receive page: their guide sections in the shape every tab shares.
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "UI/page_receivecast/page_receive_cast.h"
#include "config/lang_mgr.h"
#include "controlUI/text_button_with_right_icon.h"
#include "logger/WebLogger/log_worker.h"
#include "qtessella/QSvgLabelSc.h"

namespace {

// `widget` placed `top` px below the top of a column of its own.
QVBoxLayout* fromTop(QWidget* widget, int top) {
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(top);
  column->addWidget(widget);
  column->addStretch(1);
  return column;
}

QWidget* summaryPage(const QStringList& lines, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setFixedHeight(60);
  auto* rows = new QVBoxLayout;
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addSpacing(8);
  for (const QString& line : lines) {
    auto* bullet = new QLabel(page);
    bullet->setFixedSize(12, 12);
    bullet->setStyleSheet(QStringLiteral("image:url(:/Img/res/icon_outline_12x12.svg);"));
    auto* text = new QLabel(line, page);
    text->setFixedHeight(20);
    text->setStyleSheet(QStringLiteral("QLabel{font-size:13px;color:#7882A0;}"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(bullet, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    row->addWidget(text);
    rows->addLayout(row);
  }
  rows->addSpacing(12);
  auto* outer = new QHBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addSpacing(18);
  outer->addLayout(rows);
  outer->addStretch(1);
  return page;
}

QWidget* guidePage(const QString& headline, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setFixedHeight(272);
  auto* title = new QLabel(headline, page);
  title->setFixedHeight(17);
  title->setStyleSheet(QStringLiteral("QLabel{font-size:13px;color:#FF8015;}"));
  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->addSpacing(16);
  titleRow->addWidget(title);
  titleRow->addStretch(1);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(8);
  column->addLayout(titleRow);
  column->addStretch(1);
  return page;
}

// Lays the tab's section frames out top to bottom.
QWidget* tabColumn(QWidget* tab, const QString& objectName, std::initializer_list<QWidget*> frames) {
  tab->setObjectName(objectName);
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bool first = true;
  for (QWidget* frame : frames) {
    if (!first) column->addSpacing(2);
    first = false;
    column->addWidget(frame, 0, Qt::AlignHCenter);
  }
  column->addStretch(1);
  return tab;
}

// The usage-log id of each section's expand button, and the slot it drives.
struct ExpandClick {
  int log;
  void (CPageReceiveCast::*slot)(bool);
};
const ExpandClick kExpandClicks[CPageReceiveCast::SectionCount] = {
    {10404, &CPageReceiveCast::slot_ios_net_connect_expand_btn_clicked},
    {10401, &CPageReceiveCast::slot_ios_wifi_connect_expand_btn_clicked},
    {10402, &CPageReceiveCast::slot_ios_usb_connect_expand_btn_clicked},
    {10403, &CPageReceiveCast::slot_ios_app_dlna_connect_expand_btn_clicked},
    {10431, &CPageReceiveCast::slot_android_wifi_connect_expand_btn_clicked},
    {10433, &CPageReceiveCast::slot_android_usb_connect_expand_btn_clicked},
    {10434, &CPageReceiveCast::slot_android_app_connect_expand_btn_clicked},
    {10451, &CPageReceiveCast::slot_windows_wifi_connect_expand_btn_clicked},
    {10461, &CPageReceiveCast::slot_harmony_wifi_connect_expand_btn_clicked},
    {10463, &CPageReceiveCast::slot_harmony_app_connect_expand_btn_clicked},
};

}  // namespace

QWidget* CPageReceiveCast::buildGuideSection(Section section, QWidget* tab, const QString& caption, int iconCell,
                                             int buttonVariant, const QStringList& summary, const QString& headline,
                                             QWidget* badge) {
  static const char* const kFrameNames[SectionCount] = {
      "iOSNetFrame",  "iOSWifiFrame",  "iOSUsbFrame",      "iOSAppFrame",      "AndroidWifiFrame",
      "AndroidUsbFrame", "AndroidAppFrame", "WinWifiFrame", "HarmonyWifiFrame", "HarmonyAppFrame"};
  auto* frame = new QWidget(tab);
  frame->setObjectName(QLatin1String(kFrameNames[section]));
  frame->setFixedWidth(504);

  auto* header = new QWidget(frame);
  header->setFixedSize(496, 39);
  QTextButtonWithRightIcon* button = createReceiveCastExpandButton(buttonVariant);
  button->setParent(header);
  QFont font = button->font();
  font.setPixelSize(12);
  if (section == IosUsb) {
    button->setFont(font);
  } else {
    button->setTextFont(font);
  }
  button->setFixedHeight(16);
  button->setMidPadding(4);
  button->setAutoFixSize(true);
  setupReceiveCastExpandButtonColors(button);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->setSpacing(0);
  headerRow->addSpacing(16);
  headerRow->addLayout(fromTop(createReceiveCastTypeIcon(iconCell), 10));
  headerRow->addSpacing(8);
  headerRow->addLayout(fromTop(createReceiveCastTypeCaption(caption, this), 11));
  if (badge != nullptr) {
    headerRow->addSpacing(4);
    headerRow->addLayout(fromTop(badge, 9));
  }
  headerRow->addStretch(1);
  headerRow->addLayout(fromTop(button, 12));
  headerRow->addSpacing(16);

  auto* separator = new QLabel(frame);
  separator->setFixedSize(464, 1);
  separator->setStyleSheet(QStringLiteral("background-color:#EAECF5;"));

  auto* stack = new QStackedWidget(frame);
  stack->setFixedSize(496, 60);
  stack->addWidget(summaryPage(summary, stack));
  stack->addWidget(guidePage(headline, stack));

  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(4, 3, 4, 5);
  column->setSpacing(0);
  column->addWidget(header);
  column->addWidget(separator, 0, Qt::AlignHCenter);
  column->addWidget(stack);
  column->addStretch(1);

  m_sections[section] = {frame, stack, button};
  const ExpandClick click = kExpandClicks[section];
  connect(button, &QAbstractButton::clicked, this, [this, stack, click] {
    QLogWorker::sendRoreRezovLog(click.log);
    (this->*click.slot)(stack->currentIndex() == 0);
  });
  return frame;
}

QWidget* CPageReceiveCast::createiOSUI() {
  const QString name = CLangMgr::getIosToolsName();
  auto* tab = new QWidget(this);
  auto* badge = new QSvgLabelSc(this, QSize(134, 22), QStringLiteral(":Img/res/image_ios_airplay_recommend_134x22.svg"),
                                1, 1, 0, 0);
  badge->setFixedSize(134, 22);
  QWidget* mirror = buildGuideSection(
      IosMirror, tab, tr("镜像投屏"), 3, 0,
      {tr("使用AirPlay模式投屏，同一局域网内快速发起投屏；"), tr("网络卡顿时可能造成投屏画面延迟。")},
      tr("使用AirPlay模式投屏，同一局域网内快速发起投屏"), badge);
  QWidget* net = buildGuideSection(IosNet, tab, tr("网络投屏"), 0, 1,
                                   {tr("使用%1App，局域网内随时随地发起投屏；").arg(name),
                                    tr("网络卡顿时可能造成投屏画面延迟。")},
                                   tr("使用%1App，多种方式快速发起投屏").arg(name));
  QWidget* usb = buildGuideSection(IosUsb, tab, tr("USB数据线投屏"), 1, 1,
                                   {tr("使用USB数据线，即插即投；稳定流畅的投屏iOS设备画面；"),
                                    tr("需使用USB数据线将iOS设备与本机互相连接。")},
                                   tr("使用USB数据线，即插即投；稳定流畅的投屏iOS设备画面"));
  QWidget* dlna = buildGuideSection(IosDlna, tab, tr("视频应用投屏"), 2, 1,
                                    {tr("使用第三方音/视频App投屏到本机；"),
                                     tr("需iOS设备与本机处于同一局域网内（即同一路由器下）。")},
                                    tr("使用第三方音/视频App投屏到本机"));
  return tabColumn(tab, QStringLiteral("iOSWidget"), {mirror, net, usb, dlna});
}

QWidget* CPageReceiveCast::createAndroidUI() {
  const QString name = CLangMgr::getToolsName();
  auto* tab = new QWidget(this);
  QWidget* net = buildGuideSection(AndroidNet, tab, tr("网络投屏"), 0, 1,
                                   {tr("使用%1App，局域网内随时随地发起投屏；").arg(name),
                                    tr("网络卡顿时可能造成投屏画面延迟。")},
                                   tr("使用%1App，多种方式快速发起投屏").arg(name));
  QWidget* usb = buildGuideSection(AndroidUsb, tab, tr("USB数据线投屏"), 1, 1,
                                   {tr("使用USB数据线，即插即投；稳定流畅的投屏Android设备画面；"),
                                    tr("需使用USB数据线将Android设备与本机互相连接。")},
                                   tr("使用USB数据线，即插即投；稳定流畅的投屏Android设备画面"));
  QWidget* dlna = buildGuideSection(
      AndroidDlna, tab, tr("视频应用投屏"), 2, 1,
      {tr("使用第三方音/视频App投屏到本机；"), tr("需Android设备与本机处于同一局域网络内。")},
      tr("使用第三方音/视频App投屏到本机"));
  return tabColumn(tab, QStringLiteral("AndroidWidget"), {net, usb, dlna});
}

QWidget* CPageReceiveCast::createWindowsUI() {
  const QString name = CLangMgr::getToolsName();
  auto* tab = new QWidget(this);
  QWidget* net = buildGuideSection(WindowsNet, tab, tr("网络投屏"), 0, 1,
                                   {tr("安装%1PC端，局域网内随时随地发起投屏；").arg(name),
                                    tr("网络卡顿时可能造成投屏画面延迟。")},
                                   tr("安装%1PC端，同一局域网内快速发起投屏").arg(name));
  return tabColumn(tab, QStringLiteral("WindowsWidget"), {net});
}

QWidget* CPageReceiveCast::createHarmonyUI() {
  const QString name = CLangMgr::getToolsName();
  auto* tab = new QWidget(this);
  QWidget* net = buildGuideSection(HarmonyNet, tab, tr("网络投屏"), 0, 1,
                                   {tr("使用%1App，局域网内随时随地发起投屏；").arg(name),
                                    tr("网络卡顿时可能造成投屏画面延迟。")},
                                   tr("使用%1App，多种方式快速发起投屏").arg(name));
  QWidget* dlna = buildGuideSection(
      HarmonyDlna, tab, tr("视频应用投屏"), 2, 1,
      {tr("使用第三方音/视频App投屏到本机；"), tr("需鸿蒙系统设备与本机处于同一局域网络内。")},
      tr("使用第三方音/视频App投屏到本机"));
  return tabColumn(tab, QStringLiteral("HarmonyWidget"), {net, dlna});
}

QWidget* CPageReceiveCast::createCameraUI() {
  auto* tab = new QWidget(this);
  tab->setObjectName(QStringLiteral("CameraWidget"));
  return tab;
}
