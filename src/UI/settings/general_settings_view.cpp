#include "UI/settings/general_settings_view.h"

#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "UI/settings/dialog_settings_v2.h"
#include "UI/settings/folder_chooser.h"
#include "UI/settings/settings_page_builders.h"
#include "common/start_at_login.h"
#include "common/utils.h"
#include "config/lang_mgr.h"
#include "config/settings.h"
#include "controlUI/card_check_box.h"
#include "controlUI/card_check_box_group.h"
#include "controlUI/helper_push_button.h"
#include "controlUI/zeph_line_edit_ex.h"
#include "logger/WebLogger/log_worker.h"

namespace settings_v2 {
namespace {

constexpr int kGeneralFamily = 4;
constexpr int kNameWidth = 224;
constexpr int kNameMaxLength = 50;
constexpr int kUsageStartEditing = 11901;
constexpr int kUsageAutoStartOn = 11902;
constexpr int kUsageAutoStartOff = 11903;
constexpr int kUsageAutoLoginOn = 11904;
constexpr int kUsageAutoLoginOff = 11905;
constexpr int kUsageAutoUpdate = 11906;
constexpr int kUsageMinimiseToTray = 11908;
constexpr int kUsageSaveToFile = 11866;
constexpr int kUsageChangeFolder = 11864;
constexpr int kUsageOpenFolder = 11865;
const char *const kNameEditStyle =
    "QLineEdit {}QLineEdit:disabled {   background-color: transparent;   border: none;}";

QHBoxLayout *plainRow() {
  auto *row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  return row;
}

}  // namespace

GeneralSettingsView::GeneralSettingsView(CDialogSettingsV2 *dialog)
    : CDialogSettingsPageView(dialog) {
  build();
}

void GeneralSettingsView::build() {
  createRootLayout();
  auto *title = new QLabel(tr("常规"), this);
  title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13px;color:#212429;"));
  rootLayout->addWidget(title);
  rootLayout->addSpacing(16);
  addLocalMachineSection();
  addStartLoginSection();
  addUpgradeSection();
  addQuitSection();
  addScreenshotSaveModeSection();
  addScreenshotSavePathSection();
  rootLayout->addSpacing(29);
  rootLayout->addStretch();
}

QString GeneralSettingsView::defaultMachineName() {
  return Utils::getMachineName(QString(), CLangMgr::getToolsName());
}

QString GeneralSettingsView::cleanMachineName(const QString &typed) {
  // The name goes out in network announcements; a control character there would break the
  // record or the line a peer shows it on.
  QString clean;
  for (const QChar c : typed.trimmed()) {
    if (c.category() != QChar::Other_Control) clean.append(c);
  }
  return clean.trimmed();
}

void GeneralSettingsView::addLocalMachineSection() {
  auto *titleRow = plainRow();
  titleRow->addWidget(createSectionTitle(this, tr("本机信息：")));
  auto *help = new QHelperPushButton(
      this,
      tr("设置备注后，iOS/Android/鸿蒙设备在局域网内搜索本机时将显示备注名，设置后下次投屏时生效"),
      QStringLiteral(":/Img/res/btn_help_14x14.svg"), 4, 1, 0);
  help->setFixedSize(14, 14);
  titleRow->addWidget(help, 0, Qt::AlignVCenter);
  titleRow->addStretch();
  rootLayout->addLayout(titleRow);
  rootLayout->addSpacing(12);

  auto *nameLabel = new QLabel(tr("名称："), this);
  nameLabel->setFixedHeight(24);
  nameLabel->setStyleSheet(QStringLiteral("font-size:12px;color:#212429;"));
  nameEdit = new QZephLineEditEx(this);
  nameEdit->setFixedSize(240, 24);
  nameEdit->setEnabled(false);
  nameEdit->setMaxLength(kNameMaxLength);
  nameEdit->setStyleSheet(QString::fromLatin1(kNameEditStyle));
  saveButton = createMachineNameButton(this, tr("保存"));
  saveButton->hide();
  editButton = createMachineNameButton(this, tr("设置备注"));

  auto *nameRow = plainRow();
  nameRow->addWidget(nameLabel, 0, Qt::AlignVCenter);
  nameRow->addSpacing(12);
  nameRow->addWidget(nameEdit, 0, Qt::AlignVCenter);
  nameRow->addStretch();
  nameRow->addWidget(saveButton, 0, Qt::AlignVCenter);
  nameRow->addSpacing(8);
  nameRow->addWidget(editButton, 0, Qt::AlignVCenter);
  nameRow->addSpacing(62);
  rootLayout->addLayout(nameRow);
  rootLayout->addSpacing(20);
  rootLayout->addWidget(createSeparator(this));

  connect(editButton, &QPushButton::clicked, owner, [this] { toggleMachineNameEdit(); });
  connect(saveButton, &QPushButton::clicked, owner, [this] { saveMachineName(); });
  setMachineNameDisplayText(Settings::instance()->getBaseSettingMachineName());
}

QPushButton *GeneralSettingsView::createMachineNameButton(QWidget *parent, const QString &text) {
  return createPageButton(parent, text);
}

void GeneralSettingsView::setMachineNameEditText(const QString &text) {
  setMachineNameEditText(text, text);
}

void GeneralSettingsView::setMachineNameEditText(const QString &text, const QString &toolTip) {
  nameEdit->setText(text);
  nameEdit->setToolTip(toolTip);
}

void GeneralSettingsView::showElided(const QString &text) {
  const QString shown = nameEdit->fontMetrics().elidedText(text, Qt::ElideRight, kNameWidth);
  setMachineNameEditText(shown, text);
}

void GeneralSettingsView::setMachineNameDisplayText(const QString &name) {
  if (name.isEmpty()) {
    setMachineNameEditText(defaultMachineName());
  } else {
    showElided(name);
  }
}

void GeneralSettingsView::toggleMachineNameEdit() {
  if (saveButton->isHidden()) {
    QLogWorker::sendRoreRezovLog(kUsageStartEditing);
    saveButton->show();
    nameEdit->setEnabled(true);
    nameBeforeEditing = Settings::instance()->getBaseSettingMachineName();
    setMachineNameEditText(nameBeforeEditing);
    nameEdit->setFocus();
    editButton->setText(tr("取消"));
    return;
  }
  nameEdit->setEnabled(false);
  setMachineNameDisplayText(nameBeforeEditing);
  saveButton->hide();
  editButton->setText(tr("设置备注"));
}

void GeneralSettingsView::saveMachineName() {
  const QString name = cleanMachineName(nameEdit->text());
  nameEdit->setCursorPosition(0);
  nameEdit->setEnabled(false);
  saveButton->hide();
  editButton->setText(tr("设置备注"));
  Settings::instance()->setBaseSettingMachineName(name);
  showElided(name.isEmpty() ? defaultMachineName() : name);
  emit Settings::instance()->settingChanged(QStringLiteral("PcHostRemark"));
  emitGeneralChanged();
}

void GeneralSettingsView::emitGeneralChanged() {
  emit Settings::instance()->signalSettingChanged(kGeneralFamily);
}

void GeneralSettingsView::addStartLoginSection() {
  rootLayout->addSpacing(16);
  rootLayout->addWidget(createSectionTitle(this, tr("启动登录：")));
  rootLayout->addSpacing(12);
  startCard = createCheckCard(this, tr("开机时自动启动%1").arg(CLangMgr::getToolsName()),
                              QSize(220, 16), QCardCheckBox::BoxSquare);
  startCard->setChecked(Settings::instance()->getBaseSettingAutoStart());
  loginCard = createCheckCard(this, tr("保持登录状态，下次启动时自动登录当前账号"),
                              QSize(320, 16), QCardCheckBox::BoxSquare);
  loginCard->setChecked(Settings::instance()->getBaseSettingAutoLogin());
  connect(startCard, &QCardCheckBox::clicked, owner, [this](bool checked) {
    QLogWorker::sendRoreRezovLog(checked ? kUsageAutoStartOn : kUsageAutoStartOff);
    Settings::instance()->setBaseSettingAutoStart(checked);
    taskScheduleAutoStart(checked, true);
    emitGeneralChanged();
  });
  connect(loginCard, &QCardCheckBox::clicked, owner, [this](bool checked) {
    QLogWorker::sendRoreRezovLog(checked ? kUsageAutoLoginOn : kUsageAutoLoginOff);
    Settings::instance()->setBaseSettingAutoLogin(checked);
    emitGeneralChanged();
  });
  rootLayout->addWidget(startCard);
  rootLayout->addSpacing(8);
  rootLayout->addWidget(loginCard);
  rootLayout->addSpacing(16);
  rootLayout->addWidget(createSeparator(this));
}

QCardCheckBoxGroup *GeneralSettingsView::addChoiceSection(const QString &title,
                                                          const QString &first,
                                                          const QSize &firstSize,
                                                          const QString &second,
                                                          const QSize &secondSize,
                                                          int firstUsage, int topSpacing) {
  rootLayout->addSpacing(topSpacing);
  auto *titleRow = plainRow();
  titleRow->addWidget(createSectionTitle(this, title));
  titleRow->addStretch();
  rootLayout->addLayout(titleRow);
  rootLayout->addSpacing(12);
  auto *group = new QCardCheckBoxGroup(this, 8);
  const QString texts[] = {first, second};
  const QSize sizes[] = {firstSize, secondSize};
  for (int id = 0; id < 2; ++id) {
    QCardCheckBox *card = createCheckCard(this, texts[id], sizes[id], QCardCheckBox::BoxRadio);
    group->addCardCheckBox(card, id, false);
    connect(card, &QCardCheckBox::clicked, owner,
            [usage = firstUsage + id] { QLogWorker::sendRoreRezovLog(usage); });
  }
  rootLayout->addWidget(group);
  rootLayout->addSpacing(topSpacing);
  rootLayout->addWidget(createSeparator(this));
  return group;
}

void GeneralSettingsView::addUpgradeSection() {
  upgrade = addChoiceSection(tr("更新设置："), tr("自动更新"), QSize(120, 16),
                             tr("有新版本时提醒我"), QSize(200, 16), kUsageAutoUpdate, 16);
  connect(upgrade, &QCardCheckBoxGroup::sig_checkChanged, owner, [this](int id) {
    Settings::instance()->setBaseSettingUpgradeMode(id);
    emitGeneralChanged();
  });
  upgrade->setClicked(Settings::instance()->getBaseSettingUpgradeMode());
}

void GeneralSettingsView::addQuitSection() {
  closeMode = addChoiceSection(tr("关闭主面板："), tr("最小化到系统托盘"), QSize(200, 16),
                               tr("退出程序"), QSize(70, 16), kUsageMinimiseToTray, 16);
  connect(closeMode, &QCardCheckBoxGroup::sig_checkChanged, owner, [this](int id) {
    Settings::instance()->setBaseSettingMainwindowCloseMode(id);
    emitGeneralChanged();
  });
  closeMode->setClicked(Settings::instance()->getBaseSettingMainwindowCloseMode());
}

void GeneralSettingsView::addScreenshotSaveModeSection() {
  saveModeGroup = addChoiceSection(
      tr("截图保存方式："), tr("保存到文件"), QSize(200, 16),
      tr("保存到剪切板（截图后的投屏画面仅临时保存到剪切板）"), QSize(400, 16),
      kUsageSaveToFile, 20);
  // Selected before the handler is connected: opening the page stores nothing here.
  saveModeGroup->setClicked(Settings::instance()->getScreenshotSaveType());
  connect(saveModeGroup, &QCardCheckBoxGroup::sig_checkChanged, owner, [this](int id) {
    Settings::instance()->setScreenshotSaveType(id);
    emitGeneralChanged();
  });
}

void GeneralSettingsView::addScreenshotSavePathSection() {
  rootLayout->addSpacing(20);
  rootLayout->addWidget(createSectionTitle(this, tr("截图文件存储：")));
  rootLayout->addSpacing(12);
  const FolderRows rows = addFolderRows(
      this, rootLayout, tr("截图文件保存至"),
      Settings::instance()->getRecordSettingScreenshotPath(), tr("更改"), tr("打开"));
  screenshotPath = rows.path;
  changeButton = rows.change;
  openButton = rows.open;
  connect(changeButton, &QPushButton::clicked, owner, [this] { changeFolder(); });
  connect(openButton, &QPushButton::clicked, owner, [this] { openFolder(); });
}

void GeneralSettingsView::changeFolder() {
  QLogWorker::sendRoreRezovLog(kUsageChangeFolder);
  const QString chosen = chooseFolder(owner, tr("请选择截图的保存目录"),
                                      Settings::instance()->getRecordSettingScreenshotPath());
  if (chosen.isEmpty()) return;
  const QString folder = QDir::toNativeSeparators(chosen);
  Settings::instance()->setRecordSettingScreenshotPath(folder);
  setElidedPath(screenshotPath, folder);
  emitGeneralChanged();
}

void GeneralSettingsView::openFolder() {
  QLogWorker::sendRoreRezovLog(kUsageOpenFolder);
  openFolderOnDesktop(Settings::instance()->getRecordSettingScreenshotPath());
}

}  // namespace settings_v2
