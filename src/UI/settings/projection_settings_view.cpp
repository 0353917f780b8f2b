#include "UI/settings/projection_settings_view.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "UI/mainWindow/main_window.h"
#include "UI/settings/child_dialogs.h"
#include "UI/settings/dialog_settings_v2.h"
#include "UI/settings/settings_page_builders.h"
#include "UI/watermark/dialog_watermark.h"
#include "config/lang_mgr.h"
#include "config/settings.h"
#include "config/watermark_setting.h"
#include "controlUI/card_check_box.h"
#include "controlUI/card_check_box_group.h"
#include "controlUI/combo_box_ex.h"
#include "controlUI/message_box_exs.h"
#include "controlUI/switch_button.h"
#include "logger/WebLogger/log_worker.h"

namespace settings_v2 {
namespace {

constexpr int kCastFamily = 1;
constexpr int kUsageMergedWindow = 11758;
constexpr int kUsageMultiWindow = 11759;
constexpr int kUsageHardEncode = 11760;
constexpr int kUsageHardDecode = 11761;
constexpr int kUsageSound = 11762;
constexpr int kUsageSystemTime = 11765;
constexpr int kUsageDefaultWatermark = 11766;
constexpr int kUsagePreventSleep = 11773;
constexpr unsigned int kQuestionStyle = 0x20000001;
constexpr unsigned int kOkCancelCodes = 0x201;
constexpr unsigned int kNoticeStyle = 0x50000001;
constexpr unsigned int kOkCode = 1;

QLabel *titleLabel(QWidget *parent, const QString &text, int height, int fontSize) {
  auto *label = new QLabel(text, parent);
  label->setFixedHeight(height);
  label->setStyleSheet(
      QStringLiteral("font-weight: bold; font-size: %1px;color:#212429;").arg(fontSize));
  return label;
}
QLabel *smallTitle(QWidget *parent, const QString &text) { return titleLabel(parent, text, 16, 12); }
QLabel *largeTitle(QWidget *parent, const QString &text) { return titleLabel(parent, text, 17, 13); }

QLabel *note(QWidget *parent, const QString &text) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("font-size:12px;color:#7882A0;"));
  return label;
}

}  // namespace

ProjectionSettingsView::ProjectionSettingsView(CDialogSettingsV2 *dialog)
    : CDialogSettingsPageView(dialog) {
  build();
}

void ProjectionSettingsView::build() {
  createRootLayout();
  rootLayout->addWidget(titleLabel(this, tr("投屏设置"), 17, 13));
  rootLayout->addSpacing(16);
  addCastWindowSection();
  addCodecSection();
  addSoundSection();
  addTimeSection();
  addWatermarkSection();
  rootLayout->addSpacing(16);
  rootLayout->addStretch();
}

void ProjectionSettingsView::emitCastChanged() {
  emit Settings::instance()->signalSettingChanged(kCastFamily);
}

QHBoxLayout *ProjectionSettingsView::createSwitchRow(const QString &title, bool checked,
                                                     std::function<void(bool)> onChanged) {
  auto *row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(smallTitle(this, title));
  row->addSpacing(24);
  auto *toggle = new QSwitchButton(this);
  toggle->setFixedSize(42, 20);
  toggle->setButtonWidth(42);
  toggle->setButtonHeight(20);
  toggle->setSliderColorOn(QColor("#FFFFFF"));
  toggle->setSliderColorOff(QColor("#FFFFFF"));
  toggle->setButtonBgColorOn(QColor("#1277FF"));
  toggle->setButtonBgColorOff(QColor("#C3C8D5"));
  toggle->setChecked(checked);
  connect(toggle, &QSwitchButton::clicked, owner, std::move(onChanged));
  row->addWidget(toggle);
  row->addStretch();
  return row;
}

QPushButton *ProjectionSettingsView::createLinkButton(const QString &text) {
  auto *link = new QPushButton(text, this);
  link->setObjectName(QStringLiteral("GrayUlineTextLink2"));
  link->setCursor(Qt::PointingHandCursor);
  return link;
}

QHBoxLayout *ProjectionSettingsView::createIndentedTipLayout(QWidget *tip) {
  auto *row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addSpacing(20);
  row->addWidget(tip, 1, Qt::AlignLeft);
  row->addStretch();
  return row;
}

void ProjectionSettingsView::addCastWindowSection() {
  castWindowLabel = smallTitle(this, tr("投屏窗口设置："));
  rootLayout->addWidget(castWindowLabel);
  rootLayout->addSpacing(8);
  QLabel *hint = note(this, tr("切换投屏窗口模式后，将在下次投屏时生效"));
  hint->setFixedWidth(486);
  rootLayout->addWidget(hint);
  rootLayout->addSpacing(12);

  QCardCheckBox *merged =
      createCheckCard(this, tr("合并投屏窗口"), QSize(400, 32), QCardCheckBox::BoxRadio);
  merged->setTitleExtraText(tr("（默认）"), 68, 16);
  merged->setTitleExtraLeftSpacing(2);
  QCardCheckBox *multi =
      createCheckCard(this, tr("多投屏窗口"), QSize(400, 68), QCardCheckBox::BoxRadio);
  multi->setContentText(
      tr("开启后，本机将分别独立显示接收到的投屏画面窗口，分别展示所有投屏画面"));
  connect(merged, &QCardCheckBox::clicked, owner,
          [] { QLogWorker::sendRoreRezovLog(kUsageMergedWindow); });
  connect(multi, &QCardCheckBox::clicked, owner,
          [] { QLogWorker::sendRoreRezovLog(kUsageMultiWindow); });
  windowGroup = new QCardCheckBoxGroup(this, 8);
  windowGroup->addCardCheckBox(merged, 0, false);
  windowGroup->addCardCheckBox(multi, 1, false);
  // Connected before the stored mode is selected: opening the page writes it back once.
  connect(windowGroup, &QCardCheckBoxGroup::sig_checkChanged, owner,
          [this](int mode) { onWindowModeChanged(mode); });
  rootLayout->addWidget(windowGroup);
  rootLayout->addSpacing(20);
  rootLayout->addWidget(createSeparator(this));
  windowGroup->setChecked(Settings::instance()->getCastscreenSettingWindowsMode());
}

void ProjectionSettingsView::onWindowModeChanged(int mode) {
  Settings::instance()->setCastscreenSettingWindowsMode(mode);
  emitCastChanged();
}

void ProjectionSettingsView::addCodecSection() {
  Settings *settings = Settings::instance();
  codecLabel = smallTitle(this, tr("编解码设置："));
  rootLayout->addWidget(codecLabel);
  rootLayout->addSpacing(8);
  QLabel *hint = note(this, tr("开启后，本机接收画面时优先使用硬件加速编解码，减少CPU占用，如硬件"
                               "不支持或性能不足时可关闭；关闭后将在下次投屏时生效"));
  hint->setFixedWidth(486);
  rootLayout->addWidget(hint);
  rootLayout->addSpacing(16);
  QHBoxLayout *encodeRow = createSwitchRow(tr("硬编码"), settings->getCastscreenSettingHardCode(),
                                           [this](bool on) { onHardEncodeChanged(on); });
  hardEncode = qobject_cast<QSwitchButton *>(encodeRow->itemAt(2)->widget());
  rootLayout->addLayout(encodeRow);
  rootLayout->addSpacing(16);
  QHBoxLayout *decodeRow =
      createSwitchRow(tr("硬解码"), settings->getCastscreenSettingHardDecode(),
                      [this](bool on) { onHardDecodeChanged(on); });
  hardDecode = qobject_cast<QSwitchButton *>(decodeRow->itemAt(2)->widget());
  rootLayout->addLayout(decodeRow);
  rootLayout->addSpacing(20);

  QLabel *sleepTitle = smallTitle(this, tr("防止自动休眠："));
  sleepTitle->setFixedWidth(200);
  rootLayout->addWidget(sleepTitle);
  rootLayout->addSpacing(12);
  preventSleep = createCheckCard(this, tr("主机在接收投屏期间，将保持唤醒状态，不会主动休眠、息屏"),
                                 QSize(500, 16), QCardCheckBox::BoxSquare);
  preventSleep->setChecked(settings->getCastscreenSettingPreventSleepMode());
  connect(preventSleep, &QCardCheckBox::clicked, owner,
          [this](bool checked) { onPreventSleepChanged(checked); });
  rootLayout->addWidget(preventSleep);
  rootLayout->addSpacing(20);
  rootLayout->addWidget(createSeparator(this));
}

void ProjectionSettingsView::onHardEncodeChanged(bool on) {
  QLogWorker::sendRoreRezovLog(kUsageHardEncode);
  Settings::instance()->setCastscreenSettingHardCode(on);
  emitCastChanged();
}

void ProjectionSettingsView::onHardDecodeChanged(bool on) {
  QLogWorker::sendRoreRezovLog(kUsageHardDecode);
  Settings::instance()->setCastscreenSettingHardDecode(on);
  emitCastChanged();
}

void ProjectionSettingsView::onPreventSleepChanged(bool on) {
  QLogWorker::sendRoreRezovLog(kUsagePreventSleep);
  Settings::instance()->setCastscreenSettingPreventSleepMode(on);
  emitCastChanged();
}

void ProjectionSettingsView::addSoundSection() {
  rootLayout->addWidget(largeTitle(this, tr("声音设置")));
  rootLayout->addSpacing(16);
  rootLayout->addWidget(smallTitle(this, tr("本机接收投屏画面：")));
  rootLayout->addSpacing(8);
  QLabel *hint = note(this, tr("设置是否播放接收到的投屏音源"));
  hint->setFixedHeight(16);
  rootLayout->addWidget(hint);
  rootLayout->addSpacing(12);
  sound = createSettingsComboBox(this, QSize(240, 24));
  sound->addItem(tr("自动播放投屏音源"));
  sound->addItem(tr("不播放投屏音源"));
  sound->setCurrentIndex(Settings::instance()->getCastscreenSettingSoundSource());
  connect(sound, &QComboBoxEx::currentIndexChanged, owner, [this](int index) {
    QLogWorker::sendRoreRezovLog(kUsageSound);
    Settings::instance()->setCastscreenSettingSoundSource(index);
    emitCastChanged();
  });
  rootLayout->addWidget(sound);
  rootLayout->addSpacing(20);
  rootLayout->addWidget(createSeparator(this));
}

void ProjectionSettingsView::addTimeSection() {
  rootLayout->addWidget(largeTitle(this, tr("苹果有线投屏时间显示：")));
  rootLayout->addSpacing(12);
  systemTime = createCheckCard(this, tr("显示系统实际时间"), QSize(200, 16),
                               QCardCheckBox::BoxSquare);
  systemTime->setChecked(Settings::instance()->getCastscreenSettingShowSystemTime());
  connect(systemTime, &QCardCheckBox::clicked, owner, [this](bool checked) {
    QLogWorker::sendRoreRezovLog(kUsageSystemTime);
    Settings::instance()->setCastscreenSettingShowSystemTime(checked);
    emitCastChanged();
  });
  rootLayout->addWidget(systemTime);
  rootLayout->addSpacing(8);
  QLabel *tip = note(this, tr("显示设备当前系统实际时间，开启后需重新投屏后生效且投屏窗口需手动切换"
                              "横屏，部分视频应用投屏时可能导致界面异常且投屏画质降低"));
  tip->setFixedSize(462, 32);
  rootLayout->addLayout(createIndentedTipLayout(tip));
  rootLayout->addSpacing(20);
  rootLayout->addWidget(createSeparator(this));
  addAdbSection();
}

void ProjectionSettingsView::addAdbSection() {
  adbLabel = largeTitle(this, tr("Android设备ADB连接："));
  rootLayout->addWidget(adbLabel);
  rootLayout->addSpacing(12);
  adb = createCheckCard(this, tr("启用ADB连接模式"), QSize(462, 16), QCardCheckBox::BoxSquare);
  adb->setTitleExtraText(tr("（Android11以下系统仅支持画面投屏，不支持系统声音投屏）"), 348, 16);
  adb->setTitleExtraLeftSpacing(4);
  adb->setChecked(Settings::instance()->getAndroidAdbEnabled());
  adb->installEventFilter(this);
  rootLayout->addWidget(adb);
  rootLayout->addSpacing(8);

  auto *block = new QVBoxLayout;
  block->setContentsMargins(20, 0, 0, 0);
  block->setSpacing(0);
  QLabel *hint =
      note(this, tr("启用后移动设备需启用开发者选项中USB调试功能；建议提前安装移动设备所需USB驱动"));
  // 467 px wide; it wraps where the font is wider than the one the width was chosen for.
  hint->setFixedWidth(467);
  block->addWidget(hint);
  block->addSpacing(4);
  QPushButton *debugLink = createLinkButton(tr("如何开启USB调试？"));
  debugLink->setFixedSize(108, 16);
  connect(debugLink, &QPushButton::clicked, owner,
          [] { QDesktopServices::openUrl(QUrl(CLangMgr::getOpenDebugModeUrl())); });
  block->addWidget(debugLink);
  block->addSpacing(4);
  QPushButton *driverLink = createLinkButton(tr("如何下载安装USB驱动？"));
  driverLink->setFixedSize(132, 16);
  connect(driverLink, &QPushButton::clicked, owner, [] {
    QDesktopServices::openUrl(QUrl(CLangMgr::getDownloadAndInstallUsbDirverUrl()));
  });
  block->addWidget(driverLink);
  block->addSpacing(10);
  auto *warning = new QLabel(tr("温馨提示：鸿蒙设备暂不支持ADB投屏，建议使用网络投屏。"), this);
  warning->setFixedSize(422, 16);
  warning->setStyleSheet(QStringLiteral("font-size:12px;color:#FF8015;"));
  block->addWidget(warning);
  block->addStretch();
  rootLayout->addLayout(block);
  rootLayout->addSpacing(20);
  rootLayout->addWidget(createSeparator(this));
}

bool ProjectionSettingsView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == adb && event->type() == QEvent::MouseButtonPress) {
    handleAdbModeClicked();
    return true;
  }
  return CDialogSettingsPageView::eventFilter(watched, event);
}

void ProjectionSettingsView::handleAdbModeClicked() {
  const bool on = adb->isChecked();
  QWidget *parent = MainWindow::getMainWindow();
  unsigned int answer = 0;
  if (on) {
    answer = QMessageBoxExs::create(
        parent,
        tr("关闭后，Android设备下次USB投屏时将使用驱动投屏，投屏前需重新拔插设备，确定要关闭吗？"),
        tr("关闭ADB连接"), kQuestionStyle, kOkCancelCodes, tr("确定"), tr("取消"), QString());
  } else {
    answer = QMessageBoxExs::createWithTwoLink(
        parent,
        tr("开启后，Android设备下次USB投屏时无需安装驱动，投屏前请确保设备已开启USB调试功能并重新"
           "拔插设备"),
        tr("开启ADB连接"), kNoticeStyle, kOkCode, tr("如何开启USB调试？"),
        CLangMgr::getOpenDebugModeUrl(), tr("如何下载安装USB驱动？"),
        CLangMgr::getDownloadAndInstallUsbDirverUrl(), tr("好的"), tr("取消"), QString());
  }
  if ((answer & 1U) == 0) return;
  adb->setChecked(!on);
  // The setter announces the change itself; this mode has no settings family.
  Settings::instance()->setAndroidAdbEnabled(!on);
}

void ProjectionSettingsView::addWatermarkSection() {
  auto *titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(0);
  titleRow->addWidget(largeTitle(this, tr("投屏水印设置")));
  titleRow->addSpacing(12);
  watermarkStyle = new QPushButton(tr("水印样式设置"), this);
  watermarkStyle->setFixedSize(72, 16);
  watermarkStyle->setCursor(Qt::PointingHandCursor);
  watermarkStyle->setStyleSheet(QStringLiteral(
      "QPushButton{border:none;background:transparent;font-size:12px;color:#7882A0;"
      "text-decoration:underline;}QPushButton:hover{color:#2D73FF;}"
      "QPushButton:pressed{color:#045FF7;}"));
  titleRow->addWidget(watermarkStyle);
  titleRow->addStretch();
  rootLayout->addLayout(titleRow);
  rootLayout->addSpacing(12);
  QLabel *hint = note(this, tr("投屏画面默认显示水印，可设置自定义文字或图片水印，也可隐藏水印"));
  hint->setFixedSize(486, 32);
  rootLayout->addWidget(hint);
  rootLayout->addSpacing(12);

  const QString titles[] = {tr("显示默认水印"), tr("自定义水印"), tr("隐藏水印")};
  watermark = new QCardCheckBoxGroup(this, 8);
  for (int mode = 0; mode < 3; ++mode) {
    watermarkCards[mode] =
        createCheckCard(this, titles[mode], QSize(200, 16), QCardCheckBox::BoxRadio);
    connect(watermarkCards[mode], &QCardCheckBox::clicked, owner,
            [usage = kUsageDefaultWatermark + mode] { QLogWorker::sendRoreRezovLog(usage); });
    watermark->addCardCheckBox(watermarkCards[mode], mode, false);
  }
  syncWatermarkGroup();
  connect(watermark, &QCardCheckBoxGroup::sig_checkChanged, owner,
          [this](int mode) { onWatermarkChanged(mode); });
  rootLayout->addWidget(watermark);
  connect(watermarkStyle, &QPushButton::clicked, owner, [this] { openWatermarkStyleDialog(); });
}

QCardCheckBox *ProjectionSettingsView::watermarkCard(int mode) const {
  return mode >= 0 && mode < 3 ? watermarkCards[mode] : nullptr;
}

void ProjectionSettingsView::syncWatermarkGroup() {
  const QSignalBlocker quiet(watermark);
  watermark->setChecked(Settings::instance()->getWatermarkSettingMode());
}

void ProjectionSettingsView::onWatermarkChanged(int mode) {
  Settings *settings = Settings::instance();
  settings->setWatermarkSettingMode(mode);
  emitCastChanged();
  if (settings->getWatermarkSettingMode() == CDialogWatermark::DefaultWatermark) {
    settings->resetWatermarkSetting(WatermarkSetting());
  }
  CDialogWatermark::slotUpdateWatermark(QString());
}

void ProjectionSettingsView::openWatermarkStyleDialog() {
  const std::unique_ptr<QDialog> dialog = createChildDialog({ChildDialog::Watermark, owner, {}});
  if (!dialog) return;
  if (auto *styleDialog = qobject_cast<CDialogWatermark *>(dialog.get())) {
    connect(styleDialog, &CDialogWatermark::signalUpdateWatermarkType, owner,
            [this] { syncWatermarkGroup(); });
  }
  dialog->exec();
  syncWatermarkGroup();
}

void ProjectionSettingsView::scrollToCastWindowSetting() { scrollToWidget(castWindowLabel); }
void ProjectionSettingsView::scrollToCodeDecodeSetting() { scrollToWidget(codecLabel); }
void ProjectionSettingsView::scrollToAndroidAdbSetting() { scrollToWidget(adbLabel); }

}  // namespace settings_v2
