// The platform tabs of the receive page: their guide sections in the shape every tab shares.
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "UI/page_receivecast/page_receive_cast.h"
#include "UI/page_receivecast/receive_cast_machine_info.h"
#include "controlUI/message_box_exs.h"
#include "controlUI/qr_code_widget.h"
#include "UI/mainWindow/main_window.h"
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

QWidget* guidePage(const QString& headline, QWidget* content, QWidget* parent) {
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
  if (content != nullptr) {
    content->setParent(page);
    column->addSpacing(11);
    column->addWidget(content);
  }
  column->addStretch(1);
  return page;
}

QLabel* guideText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("QLabel{font-size:12px;color:#7882A0;}"));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setWordWrap(true);
  label->setFixedWidth(252);
  return label;
}

QHBoxLayout* indented(QWidget* widget, int left) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addSpacing(left);
  row->addWidget(widget);
  row->addStretch(1);
  return row;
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
                                             QWidget* guide, QWidget* badge) {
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
  stack->addWidget(guidePage(headline, guide, stack));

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

QWidget* CPageReceiveCast::codeGuide(const QStringList& steps, QRCodeWidget** qrCode, QLabel** codeLabel,
                                     QReceiveCastMachineInfo** card, const QString& cardName,
                                     const QString& errorName) {
  auto* guide = new QWidget(this);
  auto* stepsColumn = new QVBoxLayout;
  stepsColumn->setContentsMargins(0, 0, 0, 0);
  stepsColumn->setSpacing(0);
  stepsColumn->addWidget(createReceiveCastCastTypeTitle());
  stepsColumn->addSpacing(8);
  for (const QString& step : steps) stepsColumn->addWidget(guideText(step, guide));
  stepsColumn->addStretch(1);

  auto* codeColumn = new QVBoxLayout;
  codeColumn->setContentsMargins(0, 0, 0, 0);
  codeColumn->setSpacing(0);
  if (qrCode != nullptr) {
    *qrCode = new QRCodeWidget(guide);
    (*qrCode)->setFixedSize(96, 96);
    codeColumn->addWidget(*qrCode, 0, Qt::AlignHCenter);
    codeColumn->addSpacing(12);
  }
  auto* codeTitle = new QLabel(tr("本机投屏码"), guide);
  codeTitle->setFixedSize(107, 16);
  codeTitle->setAlignment(Qt::AlignCenter);
  codeTitle->setStyleSheet(QStringLiteral("QLabel{font-size:12px;color:#7882A0;}"));
  *codeLabel = new QLabel(QStringLiteral("--- ---"), guide);
  (*codeLabel)->setFixedSize(107, 32);
  (*codeLabel)->setAlignment(Qt::AlignCenter);
  (*codeLabel)->setStyleSheet(QStringLiteral("QLabel{font-size:24px;font:bold;color:#212429;}"));
  codeColumn->addWidget(codeTitle, 0, Qt::AlignHCenter);
  codeColumn->addSpacing(12);
  codeColumn->addWidget(*codeLabel, 0, Qt::AlignHCenter);
  codeColumn->addStretch(1);

  auto* codeRow = new QHBoxLayout;
  codeRow->setContentsMargins(0, 0, 0, 0);
  codeRow->setSpacing(0);
  codeRow->addSpacing(16);
  codeRow->addLayout(stepsColumn);
  codeRow->addStretch(1);
  codeRow->addLayout(codeColumn);
  codeRow->addSpacing(70);

  *card = new QReceiveCastMachineInfo(cardName, errorName, tr("设备名："), tr("IP："), tr("Wi-Fi："),
                                      tr("当前网络异常，请检查网络设置"), tr("查看教程"), guide);
  auto* column = new QVBoxLayout(guide);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(codeRow);
  column->addSpacing(12);
  column->addLayout(indented(createReceiveCastLocalMachineTitle(), 16));
  column->addSpacing(8);
  column->addWidget(*card, 0, Qt::AlignHCenter);
  column->addSpacing(8);
  return guide;
}

QWidget* CPageReceiveCast::cardGuide(const QStringList& steps, QWidget* extra, QReceiveCastMachineInfo** card,
                                     const QString& cardName, const QString& errorName, const QString& tutorialUrl,
                                     const QString& restartQuestion, void (CPageReceiveCast::*restartSignal)()) {
  auto* guide = new QWidget(this);
  auto* column = new QVBoxLayout(guide);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(indented(createReceiveCastCastTypeTitle(), 16));
  column->addSpacing(8);
  for (int i = 0; i < steps.size(); ++i) {
    auto* row = indented(guideText(steps[i], guide), 16);
    QPushButton* link = nullptr;
    if (i == 0 && !tutorialUrl.isEmpty()) {
      link = new QPushButton(tr("查看教程"), guide);
      link->setObjectName(QStringLiteral("helpLinkBtn"));
      link->setFocusPolicy(Qt::NoFocus);
      connect(link, &QPushButton::clicked, this, [tutorialUrl] { QDesktopServices::openUrl(QUrl(tutorialUrl)); });
    } else if (i == 1 && restartSignal != nullptr) {
      link = new QPushButton(tr("重启投屏服务"), guide);
      link->setObjectName(QStringLiteral("BlueUlineTextLink"));
      connect(link, &QPushButton::clicked, this,
              [this, restartQuestion, restartSignal] { askRestart(restartQuestion, restartSignal); });
    }
    if (link != nullptr) {
      link->setCursor(Qt::PointingHandCursor);
      row->insertWidget(2, link, 0, Qt::AlignVCenter);
      row->insertSpacing(2, 4);
    }
    column->addLayout(row);
  }
  if (extra != nullptr) {
    extra->setParent(guide);
    column->addSpacing(4);
    column->addLayout(indented(extra, 16));
  }
  column->addStretch(1);
  if (card != nullptr) {
    *card = new QReceiveCastMachineInfo(cardName, errorName, tr("设备名："), tr("IP："), tr("Wi-Fi："),
                                        tr("当前网络异常，请检查网络设置"), tr("查看教程"), guide);
    column->addSpacing(10);
    column->addLayout(indented(createReceiveCastLocalMachineTitle(), 16));
    column->addSpacing(8);
    column->addWidget(*card, 0, Qt::AlignHCenter);
  }
  column->addSpacing(8);
  return guide;
}

QWidget* CPageReceiveCast::createiOSUI() {
  const QString name = CLangMgr::getIosToolsName();
  auto* tab = new QWidget(this);
  auto* badge = new QSvgLabelSc(this, QSize(134, 22), QStringLiteral(":Img/res/image_ios_airplay_recommend_134x22.svg"),
                                1, 1, 0, 0);
  badge->setFixedSize(134, 22);

  m_iosBonjourWidget = new QWidget(this);
  m_iosBonjourWidget->setObjectName(QStringLiteral("IOSWIFIBONJOUTWIDGET"));
  m_iosBonjourWidget->setAttribute(Qt::WA_StyledBackground);
  m_iosBonjourWidget->setFixedSize(252, 40);
  m_iosBonjourWidget->setStyleSheet(
      QStringLiteral("QWidget#IOSWIFIBONJOUTWIDGET{background:rgba(255, 75, 75, 0.1);border-radius: 4px}"));
  auto* bonjourText = new QLabel(m_iosBonjourWidget);
  bonjourText->setFixedSize(236, 32);
  bonjourText->setWordWrap(true);
  bonjourText->setStyleSheet(QStringLiteral("color: #FF4B4B;font-size:11px"));
  bonjourText->setText(
      QStringLiteral("%1<a style='color: #1277FF;font-size:11px;text-decoration-line: underline;' href=%2>%3</a>")
          .arg(tr("提示：iOS网络投屏启动失败（Bonjour服务未安装），建议一键修复后重新尝试投屏。"),
               QStringLiteral("立即修复&&立即修复"), tr("立即修复")));
  auto* bonjourColumn = new QVBoxLayout(m_iosBonjourWidget);
  bonjourColumn->setContentsMargins(0, 0, 0, 0);
  bonjourColumn->addWidget(bonjourText, 0, Qt::AlignCenter);
  m_iosBonjourWidget->hide();

  QWidget* mirror = buildGuideSection(
      IosMirror, tab, tr("镜像投屏"), 3, 0,
      {tr("使用AirPlay模式投屏，同一局域网内快速发起投屏；"), tr("网络卡顿时可能造成投屏画面延迟。")},
      tr("使用AirPlay模式投屏，同一局域网内快速发起投屏"),
      cardGuide({tr("1、在iOS设备使用“屏幕镜像”，选择本机开始投屏"), tr("2、如无法搜索到本机，可尝试")},
                m_iosBonjourWidget, &m_iosWifiMachineInfo, QStringLiteral("CastAreaWidget"),
                QStringLiteral("iOSCastNetErrWidget"), CLangMgr::getIosWirelessTutorialUrl(),
                tr("是否立即重启iOS无线服务？"), &CPageReceiveCast::signalRestartiOSService),
      badge);
  QWidget* net = buildGuideSection(
      IosNet, tab, tr("网络投屏"), 0, 1,
      {tr("使用%1App，局域网内随时随地发起投屏；").arg(name), tr("网络卡顿时可能造成投屏画面延迟。")},
      tr("使用%1App，多种方式快速发起投屏").arg(name),
      codeGuide({tr("1、在iOS设备安装“%1”App").arg(name), tr("2、在App内输入本机投屏码或扫描右侧投屏码发起投屏")},
                &m_iosQrCode, &m_iosCastCodeLabel, &m_iosNetMachineInfo, QStringLiteral("iOSCastNetMachineWidget"),
                QStringLiteral("iOSCastAppNetErrWidget")));
  QWidget* usb = buildGuideSection(IosUsb, tab, tr("USB数据线投屏"), 1, 1,
                                   {tr("使用USB数据线，即插即投；稳定流畅的投屏iOS设备画面；"),
                                    tr("需使用USB数据线将iOS设备与本机互相连接。")},
                                   tr("使用USB数据线，即插即投；稳定流畅的投屏iOS设备画面"), nullptr);
  QWidget* dlna = buildGuideSection(
      IosDlna, tab, tr("视频应用投屏"), 2, 1,
      {tr("使用第三方音/视频App投屏到本机；"), tr("需iOS设备与本机处于同一局域网内（即同一路由器下）。")},
      tr("使用第三方音/视频App投屏到本机"),
      cardGuide({tr("1、在视频应用内找到投屏按钮，选择本机开始投屏"), tr("2、如无法搜索到本机，可尝试")}, nullptr,
                &m_iosAppMachineInfo, QStringLiteral("CastMachineWidget"), QStringLiteral("iOSCastNetErrWidget"),
                CLangMgr::getDLANTutorialUrl(), tr("本机DLNA服务异常，是否立即重启服务后使用？"),
                &CPageReceiveCast::signalRestartDlnaService));
  return tabColumn(tab, QStringLiteral("iOSWidget"), {mirror, net, usb, dlna});
}

QWidget* CPageReceiveCast::createAndroidUI() {
  const QString name = CLangMgr::getToolsName();
  auto* tab = new QWidget(this);
  QWidget* net = buildGuideSection(
      AndroidNet, tab, tr("网络投屏"), 0, 1,
      {tr("使用%1App，局域网内随时随地发起投屏；").arg(name), tr("网络卡顿时可能造成投屏画面延迟。")},
      tr("使用%1App，多种方式快速发起投屏").arg(name),
      codeGuide({tr("1、在Android设备安装“%1”App").arg(name), tr("2、在App内输入本机投屏码或扫描右侧投屏码发起投屏")},
                &m_androidQrCode, &m_androidCastCodeLabel, &m_androidWifiMachineInfo,
                QStringLiteral("CastAreaWidget"), QStringLiteral("androidCastNetErrWidget")));
  QWidget* usb = buildGuideSection(AndroidUsb, tab, tr("USB数据线投屏"), 1, 1,
                                   {tr("使用USB数据线，即插即投；稳定流畅的投屏Android设备画面；"),
                                    tr("需使用USB数据线将Android设备与本机互相连接。")},
                                   tr("使用USB数据线，即插即投；稳定流畅的投屏Android设备画面"), nullptr);
  QWidget* dlna = buildGuideSection(
      AndroidDlna, tab, tr("视频应用投屏"), 2, 1,
      {tr("使用第三方音/视频App投屏到本机；"), tr("需Android设备与本机处于同一局域网络内。")},
      tr("使用第三方音/视频App投屏到本机"),
      cardGuide({tr("1、在视频应用内找到投屏按钮，选择本机开始投屏"), tr("2、如无法搜索到本机，可尝试")}, nullptr,
                &m_androidAppMachineInfo, QStringLiteral("CastAreaWidget"), QStringLiteral("androidCastNetErrWidget"),
                CLangMgr::getDLANTutorialUrl(), tr("本机DLNA服务异常，是否立即重启服务后使用？"),
                &CPageReceiveCast::signalRestartDlnaService));
  return tabColumn(tab, QStringLiteral("AndroidWidget"), {net, usb, dlna});
}

QWidget* CPageReceiveCast::createWindowsUI() {
  const QString name = CLangMgr::getToolsName();
  auto* tab = new QWidget(this);
  QWidget* net = buildGuideSection(
      WindowsNet, tab, tr("网络投屏"), 0, 1,
      {tr("安装%1PC端，局域网内随时随地发起投屏；").arg(name), tr("网络卡顿时可能造成投屏画面延迟。")},
      tr("安装%1PC端，同一局域网内快速发起投屏").arg(name),
      codeGuide({tr("1、在发起投屏的Windows系统主机上安装“%1”客户端").arg(name),
                 tr("2、在“发起投屏”内输入本机投屏码，即可将画面投屏至本机")},
                nullptr, &m_winCastCodeLabel, &m_winMachineInfo, QStringLiteral("CastAreaWidget"),
                QStringLiteral("winCastNetErrWidget")));
  return tabColumn(tab, QStringLiteral("WindowsWidget"), {net});
}

QWidget* CPageReceiveCast::createHarmonyUI() {
  const QString name = CLangMgr::getToolsName();
  auto* tab = new QWidget(this);
  QWidget* net = buildGuideSection(
      HarmonyNet, tab, tr("网络投屏"), 0, 1,
      {tr("使用%1App，局域网内随时随地发起投屏；").arg(name), tr("网络卡顿时可能造成投屏画面延迟。")},
      tr("使用%1App，多种方式快速发起投屏").arg(name),
      codeGuide({tr("1、在鸿蒙设备安装“%1”App").arg(name), tr("2、在App内输入本机投屏码或扫描右侧投屏码发起投屏")},
                &m_harmonyQrCode, &m_harmonyCastCodeLabel, &m_harmonyWifiMachineInfo,
                QStringLiteral("CastAreaWidget"), QStringLiteral("androidCastNetErrWidget")));
  QWidget* dlna = buildGuideSection(
      HarmonyDlna, tab, tr("视频应用投屏"), 2, 1,
      {tr("使用第三方音/视频App投屏到本机；"), tr("需鸿蒙系统设备与本机处于同一局域网络内。")},
      tr("使用第三方音/视频App投屏到本机"),
      cardGuide({tr("1、在视频应用内找到投屏按钮，选择本机开始投屏"), tr("2、如无法搜索到本机，可尝试")}, nullptr,
                &m_harmonyAppMachineInfo, QStringLiteral("CastAreaWidget"), QStringLiteral("HarmonyCastNetErrWidget"),
                CLangMgr::getDLANTutorialUrl(), tr("本机DLNA服务异常，是否立即重启服务后使用？"),
                &CPageReceiveCast::signalRestartDlnaService));
  return tabColumn(tab, QStringLiteral("HarmonyWidget"), {net, dlna});
}


namespace {

CPageReceiveCast::RestartQuestion& restartQuestionHook() {
  static CPageReceiveCast::RestartQuestion question;
  return question;
}

}  // namespace

void CPageReceiveCast::setRestartQuestion(RestartQuestion question) { restartQuestionHook() = std::move(question); }

void CPageReceiveCast::askRestart(const QString& question, void (CPageReceiveCast::*restartSignal)()) {
  QWidget* parent = MainWindow::getMainWindow();
  const unsigned int answer =
      restartQuestionHook() ? restartQuestionHook()(parent, question)
                            : QMessageBoxExs::create(parent, question, tr("询问"), 0x20000001, 0x201, tr("重启"),
                                                     tr("暂不"), QString(), -1, false);
  if (answer == 1) emit(this->*restartSignal)();
}
