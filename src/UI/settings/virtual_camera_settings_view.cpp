#include "UI/settings/virtual_camera_settings_view.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "UI/settings/dialog_settings_v2.h"
#include "UI/settings/settings_page_builders.h"
#include "camera_extension/virtual_cam.h"
#include "config/lang_mgr.h"
#include "config/settings.h"
#include "controlUI/card_check_box.h"
#include "controlUI/card_check_box_group.h"
#include "controlUI/combo_box_ex.h"
#include "controlUI/message_box_exs.h"
#include "logger/WebLogger/log_worker.h"

namespace settings_v2 {
namespace {

constexpr int kPictureFamily = 2;
constexpr int kSizeFamily = 1;
constexpr int kUsageResolution = 11786;
constexpr int kPollMs = 250;
constexpr unsigned int kNoticeStyle = 0x30000001;
constexpr unsigned int kNoticeCodes = 8;
constexpr unsigned int kQuestionStyle = 0x20000001;
constexpr unsigned int kQuestionCodes = 0x201;
constexpr unsigned int kDisableCode = 1;

struct ButtonLook {
  const char *text;
  bool enabled;
};

// The extension button for each state the library reports; others read as state 0.
constexpr ButtonLook kLooks[] = {
    {QT_TRANSLATE_NOOP("settings_v2::VirtualCameraSettingsView", "检测扩展状态"), true},
    {QT_TRANSLATE_NOOP("settings_v2::VirtualCameraSettingsView", "正在检测..."), false},
    {QT_TRANSLATE_NOOP("settings_v2::VirtualCameraSettingsView", "启用扩展"), true},
    {QT_TRANSLATE_NOOP("settings_v2::VirtualCameraSettingsView", "正在启用..."), false},
    {QT_TRANSLATE_NOOP("settings_v2::VirtualCameraSettingsView", "等待系统授权"), false},
    {QT_TRANSLATE_NOOP("settings_v2::VirtualCameraSettingsView", "停用扩展"), true},
    {QT_TRANSLATE_NOOP("settings_v2::VirtualCameraSettingsView", "正在停用..."), false},
    {QT_TRANSLATE_NOOP("settings_v2::VirtualCameraSettingsView", "重启后生效"), false},
    {QT_TRANSLATE_NOOP("settings_v2::VirtualCameraSettingsView", "当前系统不支持"), false},
    {QT_TRANSLATE_NOOP("settings_v2::VirtualCameraSettingsView", "启用失败，重试"), true},
    {QT_TRANSLATE_NOOP("settings_v2::VirtualCameraSettingsView", "停用失败，重试"), true},
};

struct CardSpec {
  const char *title;
  bool translated;
  int value;
  int usage;
};

}  // namespace

VirtualCameraSettingsView::VirtualCameraSettingsView(CDialogSettingsV2 *dialog)
    : CDialogSettingsPageView(dialog) {
  build();
  qApp->installEventFilter(this);
}

void VirtualCameraSettingsView::build() {
  createRootLayout();
  rootLayout->addWidget(createPageTitle(this, tr("虚拟摄像头")));
  rootLayout->addSpacing(16);
  addVirtualCameraExtensionSection();
  rootLayout->addSpacing(20);
  rootLayout->addWidget(createSeparator(this));
  rootLayout->addSpacing(20);
  addVirtualCameraSection();
  rootLayout->addStretch();
}

QLabel *VirtualCameraSettingsView::createSubTitle(QWidget *parent, const QString &text) {
  return createSectionTitle(parent, text);
}

QCardCheckBox *VirtualCameraSettingsView::createVirtualCameraCard(QWidget *parent,
                                                                  const QString &title) {
  return createCheckCard(parent, title, QSize(400, 32), QCardCheckBox::BoxRadio);
}

void VirtualCameraSettingsView::addVirtualCameraExtensionSection() {
  rootLayout->addWidget(createSubTitle(this, tr("虚拟摄像头扩展：")));
  rootLayout->addSpacing(8);
  auto *description =
      new QLabel(tr("启用或停用扩展后，请重启第三方软件以正确识别虚拟摄像头"), this);
  description->setFixedHeight(16);
  description->setStyleSheet(QStringLiteral("font-size: 12px;color:#7882A0;"));
  rootLayout->addWidget(description);
  rootLayout->addSpacing(12);

  extension = createPageButton(this, QString());
  extension->setFixedSize(112, 24);
  connect(extension, &QPushButton::clicked, owner, [this] { runExtensionAction(); });
  auto *row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(extension);
  row->addStretch();
  rootLayout->addLayout(row);

  // Only re-reads the last known state; queries happen on show, activation and actions.
  poll.setInterval(kPollMs);
  connect(&poll, &QTimer::timeout, this, [this] { refreshVirtualCameraExtensionButton(); });
  poll.start();
  queryAndRefresh();

  rootLayout->addSpacing(9);
  tutorial = new QPushButton(tr("如何开启摄像头扩展？"), this);
  tutorial->setObjectName(QStringLiteral("GrayUlineTextLink2"));
  tutorial->setFixedSize(120, 16);
  connect(tutorial, &QPushButton::clicked, owner, [] {
    QDesktopServices::openUrl(QUrl(CLangMgr::getVirtualCameraExtensionTutorialUrl()));
  });
  rootLayout->addWidget(tutorial, 0, Qt::AlignLeft);
}

void VirtualCameraSettingsView::queryAndRefresh() {
  VirtualCamMac_QueryCameraExtensionState();
  refreshVirtualCameraExtensionButton();
}

void VirtualCameraSettingsView::refreshVirtualCameraExtensionButton() {
  if (extension == nullptr) return;
  const int state = VirtualCamMac_GetCameraExtensionState();
  const ButtonLook &look =
      state >= 0 && state < static_cast<int>(std::size(kLooks)) ? kLooks[state] : kLooks[0];
  extension->setText(tr(look.text));
  extension->setEnabled(look.enabled);
}

void VirtualCameraSettingsView::refuseOutsideApplications(const QString &text,
                                                          const QString &title) {
  QMessageBoxExs::create(owner, text, title, kNoticeStyle, kNoticeCodes,
                         QCoreApplication::translate("QMessageBoxExs", "确定"),
                         QStringLiteral("取消"), QString());
}

void VirtualCameraSettingsView::runExtensionAction() {
  switch (VirtualCamMac_GetCameraExtensionState()) {
    case 0:
      queryAndRefresh();
      break;
    case 2:
    case 9:
      if (!VirtualCamMac_IsRunningFromApplicationsBundle()) {
        refuseOutsideApplications(
            tr("请先将Zephy投屏安装到“应用程序”目录，再启用虚拟摄像头扩展。"), tr("启用失败"));
        break;
      }
      VirtualCamMac_RequestCameraExtensionActivation();
      refreshVirtualCameraExtensionButton();
      break;
    case 5:
    case 10: {
      if (!VirtualCamMac_IsRunningFromApplicationsBundle()) {
        refuseOutsideApplications(tr("请从“应用程序”目录中的Zephy投屏停用虚拟摄像头扩展。"),
                                  tr("停用失败"));
        break;
      }
      const unsigned int answer = QMessageBoxExs::create(
          owner, tr("停用后，Zephy投屏1到5将不再出现在摄像头列表中，是否继续？"),
          tr("停用虚拟摄像头扩展"), kQuestionStyle, kQuestionCodes, tr("停用"), tr("取消"),
          QString());
      if ((answer & 0xFFU) != kDisableCode) break;
      VirtualCamMac_RequestCameraExtensionDeactivation();
      refreshVirtualCameraExtensionButton();
      break;
    }
    default:
      break;
  }
}

void VirtualCameraSettingsView::showEvent(QShowEvent *event) {
  CDialogSettingsPageView::showEvent(event);
  queryAndRefresh();
}

bool VirtualCameraSettingsView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == qApp && event->type() == QEvent::ApplicationStateChange && isVisible()) {
    queryAndRefresh();
  }
  return CDialogSettingsPageView::eventFilter(watched, event);
}

void VirtualCameraSettingsView::addVirtualCameraSection() {
  Settings *settings = Settings::instance();
  rootLayout->addWidget(createSubTitle(this, tr("画面色彩转换：")));
  rootLayout->addSpacing(8);
  auto *description = new QLabel(
      tr("适用于投屏画面转换至第三方时的画面效果，可根据使用情况选择对应的色彩范围和空间"), this);
  description->setStyleSheet(QStringLiteral("font-size: 12px;color:#7882A0;"));
  description->setFixedSize(486, 32);
  description->setWordWrap(true);
  rootLayout->addWidget(description);
  rootLayout->addSpacing(16);

  // Each group is connected before its stored value is selected, so building the page writes
  // the three values back and announces them.
  auto addGroup = [this](const QString &title, std::initializer_list<CardSpec> specs,
                         const QSize &size, std::function<void(int)> handler, int stored,
                         std::vector<QCardCheckBox *> &cards) {
    rootLayout->addWidget(createSubTitle(this, title));
    rootLayout->addSpacing(12);
    auto *group = new QCardCheckBoxGroup(QBoxLayout::TopToBottom, this, 8);
    group->setFixedSize(size);
    for (const CardSpec &spec : specs) {
      const QString text = spec.translated ? tr(spec.title) : QString::fromUtf8(spec.title);
      QCardCheckBox *card = createVirtualCameraCard(this, text);
      connect(card, &QCardCheckBox::clicked, owner,
              [usage = spec.usage] { QLogWorker::sendRoreRezovLog(usage); });
      group->addCardCheckBox(card, spec.value, false);
      cards.push_back(card);
    }
    connect(group, &QCardCheckBoxGroup::sig_checkChanged, owner, std::move(handler));
    group->setChecked(stored);
    rootLayout->addWidget(group);
    rootLayout->addSpacing(16);
    return group;
  };

  std::vector<QCardCheckBox *> spaceCards;
  colorSpace = addGroup(tr("色彩空间设置："),
                        {{"BT709", false, 1, 11782}, {"BT601", false, 0, 11781},
                         {"BT2020", false, 2, 11783}},
                        QSize(400, 112), [this](int v) { onColorSpaceChanged(v); },
                        settings->getCastscreenSettingScreenColorSpace(), spaceCards);
  bt601 = spaceCards.at(1);
  bt2020 = spaceCards.at(2);
  std::vector<QCardCheckBox *> rangeCards;
  colorRange = addGroup(tr("色彩范围设置："),
                        {{QT_TR_NOOP("Full（扩展）"), true, 1, 11785},
                         {QT_TR_NOOP("Limited（限制）"), true, 0, 11784}},
                        QSize(400, 72), [this](int v) { onColorRangeChanged(v); },
                        settings->getCastscreenSettingScreenColorRange(), rangeCards);
  limited = rangeCards.at(1);
  std::vector<QCardCheckBox *> rateCards;
  frameRate = addGroup(tr("帧率设置："), {{"30", false, 0, 11787}, {"60", false, 1, 11788}},
                       QSize(400, 72), [this](int v) { onFrameRateChanged(v); },
                       settings->getCastscreenSettingVirtualCamFramerateLevel(), rateCards);
  fps60 = rateCards.at(1);

  rootLayout->addWidget(createSubTitle(this, tr("输出画面分辨率：")));
  rootLayout->addSpacing(12);
  resolution = createSettingsComboBox(this, QSize(260, 24));
  resolution->addItem(QStringLiteral("1280x720"), 2);
  resolution->addItem(QStringLiteral("1920x1080"), 1);
  resolution->addItem(QStringLiteral("2560x1440"), 3);
  const int storedSize = resolution->findData(settings->getCastscreenSettingVirtualCameraSizeLevel());
  // An unknown stored level shows the first entry and stays as it is.
  resolution->setCurrentIndex(storedSize >= 0 ? storedSize : 0);
  connect(resolution, &QComboBoxEx::currentIndexChanged, owner, [this](int index) {
    QLogWorker::sendRoreRezovLog(kUsageResolution);
    Settings::instance()->setCastscreenSettingVirtualCameraSizeLevel(
        resolution->itemData(index).toInt());
    emit Settings::instance()->signalSettingChanged(kSizeFamily);
  });
  rootLayout->addWidget(resolution);
  rootLayout->addSpacing(24);
}

void VirtualCameraSettingsView::onColorSpaceChanged(int space) {
  Settings::instance()->setCastscreenSettingScreenColorSpace(space);
  emitVirtualCameraChanged();
}

void VirtualCameraSettingsView::onColorRangeChanged(int range) {
  Settings::instance()->setCastscreenSettingScreenColorRange(range);
  emitVirtualCameraChanged();
}

void VirtualCameraSettingsView::onFrameRateChanged(int level) {
  Settings::instance()->setCastscreenSettingVirtualCamFramerateLevel(level);
  emitVirtualCameraChanged();
}

void VirtualCameraSettingsView::emitVirtualCameraChanged() {
  emit Settings::instance()->signalSettingChanged(kPictureFamily);
}

}  // namespace settings_v2
