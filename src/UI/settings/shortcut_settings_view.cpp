#include "UI/settings/shortcut_settings_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "UI/settings/dialog_settings_v2.h"
#include "UI/settings/settings_page_builders.h"
#include "config/settings.h"
#include "controlUI/message_tip.h"
#include "controlUI/short_cut_key_edit.h"
#include "logger/WebLogger/log_worker.h"

namespace settings_v2 {
namespace {

constexpr int kShortcutFamily = 5;
constexpr int kUsageRestore = 11951;
constexpr int kTakenTipMs = 3000;
constexpr int kFieldWidth = 160;

QLabel *greyHeader(QWidget *parent, const QString &text) {
  auto *label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("font-size:12px;color:#7882A0;"));
  return label;
}

}  // namespace

ShortcutSettingsView::ShortcutSettingsView(CDialogSettingsV2 *dialog)
    : CDialogSettingsPageView(dialog) {
  build();
}

std::vector<ShortcutSettingsView::ShortcutItem> ShortcutSettingsView::shortcutItems() const {
  return {
      {tr("画面录制"), &Settings::getShortcutKeySettingRecord,
       &Settings::setShortcutKeySettingRecord, 11952, &ShortcutKeySetting::record},
      {tr("旋转画面"), &Settings::getShortcutKeySettingRotateScreen,
       &Settings::setShortcutKeySettingRotateScreen, 11953, &ShortcutKeySetting::rotateScreen},
      {tr("截取屏幕"), &Settings::getShortcutKeySettingScreenshot,
       &Settings::setShortcutKeySettingScreenshot, 11954, &ShortcutKeySetting::screenshot},
      {tr("音量开关"), &Settings::getShortcutKeySettingSoundOperation,
       &Settings::setShortcutKeySettingSoundOperation, 11955,
       &ShortcutKeySetting::soundOperation},
      {tr("画面置顶"), &Settings::getShortcutKeySettingScreenTop,
       &Settings::setShortcutKeySettingScreenTop, 11956, &ShortcutKeySetting::screenTop},
      {tr("全屏切换"), &Settings::getShortcutKeySettingSwitchScreen,
       &Settings::setShortcutKeySettingSwitchScreen, 11957, &ShortcutKeySetting::switchScreen},
      {tr("沉浸式切换"), &Settings::getShortcutKeySettingImmersiveSwitch,
       &Settings::setShortcutKeySettingImmersiveSwitch, 11958,
       &ShortcutKeySetting::immersiveSwitch},
  };
}

void ShortcutSettingsView::build() {
  setObjectName(QStringLiteral("this"));
  setStyleSheet(QStringLiteral("QWidget#this{border:none;background-color:#FFFFFF;}"));
  createRootLayout(QMargins(0, 0, 240, 0));

  auto *title = new QLabel(tr("常规"), this);
  title->setObjectName(QStringLiteral("resolutionSettingTitleLabel"));
  title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13px;color:#212429;"));
  rootLayout->addWidget(title);
  rootLayout->addSpacing(16);

  auto *header = new QHBoxLayout;
  header->setContentsMargins(0, 0, 0, 0);
  header->addWidget(greyHeader(this, tr("功能")));
  header->addStretch();
  QLabel *keyHeader = greyHeader(this, tr("快捷键"));
  keyHeader->setFixedWidth(kFieldWidth);
  keyHeader->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->addWidget(keyHeader);
  rootLayout->addLayout(header);
  rootLayout->addSpacing(12);

  for (const ShortcutItem &item : shortcutItems()) {
    rootLayout->addLayout(createShortcutRow(item));
    rootLayout->addSpacing(12);
  }
  rootLayout->addSpacing(4);

  auto *restoreRow = new QHBoxLayout;
  restoreRow->setContentsMargins(0, 0, 0, 0);
  restoreRow->addStretch();
  restore = createPageButton(this, tr("恢复默认设置"));
  restore->setFixedSize(88, 24);
  restoreRow->addWidget(restore);
  restoreRow->addSpacing(72);
  rootLayout->addLayout(restoreRow);
  rootLayout->addStretch();
  connect(restore, &QPushButton::clicked, owner, [this] { restoreDefaultShortcuts(); });
}

QHBoxLayout *ShortcutSettingsView::createShortcutRow(const ShortcutItem &item) {
  auto *row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  auto *name = new QLabel(item.name, this);
  name->setStyleSheet(QStringLiteral("font-size:12px;color:#212429;"));
  auto *field = new QShortCutKeyEdit(this);
  field->setFixedSize(kFieldWidth, 24);
  row->addWidget(name);
  row->addStretch();
  row->addWidget(field);

  // Stored texts read "Alt + 1"; the native-text parser wants "Alt+1".
  QString stored = (Settings::instance()->*item.getter)();
  stored.replace(QStringLiteral(" + "), QStringLiteral("+"));
  field->setKeySequence(QKeySequence::fromString(stored, QKeySequence::NativeText), false);
  field->setKeyValidator(this);
  edits.append(field);
  members[field] = item.member;
  // Connected only now, so showing the stored key never writes it back.
  connect(field, &QLineEdit::textChanged, owner,
          [setter = item.setter, usage = item.usageId](const QString &text) {
            QLogWorker::sendRoreRezovLog(usage);
            (Settings::instance()->*setter)(text);
            emit Settings::instance()->signalSettingChanged(kShortcutFamily);
          });
  return row;
}

bool ShortcutSettingsView::validate(QShortCutKeyEdit *edit, const QKeySequence &sequence) {
  for (QShortCutKeyEdit *other : edits) {
    if (other == edit || other->keySequence() != sequence) continue;
    MessageTip::showMessage(tr("快捷键已被占用"), QString(), kTakenTipMs, {}, owner, false);
    return false;
  }
  return true;
}

void ShortcutSettingsView::restoreDefaultShortcuts() {
  QLogWorker::sendRoreRezovLog(kUsageRestore);
  const ShortcutKeySetting defaults;
  for (QShortCutKeyEdit *field : edits) {
    const QString &text = defaults.*members.at(field);
    if (field->text() != text) field->setText(text);
  }
  Settings::instance()->setShortcutKeySetting(defaults);
  emit Settings::instance()->signalSettingChanged(kShortcutFamily);
}

}  // namespace settings_v2
