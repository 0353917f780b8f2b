#include "UI/settings/record_settings_view.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "UI/settings/dialog_settings_v2.h"
#include "UI/settings/folder_chooser.h"
#include "UI/settings/settings_page_builders.h"
#include "config/settings.h"
#include "controlUI/card_check_box.h"
#include "logger/WebLogger/log_worker.h"
#include "network/msg_forward_center.h"

namespace settings_v2 {
namespace {
constexpr int kUsageAutoRecord = 11774;
constexpr int kUsageChangeFolder = 11860;
constexpr int kUsageOpenFolder = 11861;
constexpr int kRecordFamily = 3;
}  // namespace

RecordSettingsView::RecordSettingsView(CDialogSettingsV2 *dialog)
    : CDialogSettingsPageView(dialog) {
  build();
}

void RecordSettingsView::build() {
  createRootLayout();
  pageTitle = createPageTitle(this, tr("录制"));
  rootLayout->addWidget(pageTitle);
  rootLayout->addSpacing(16);
  addAutoRecordSection();
  rootLayout->addSpacing(16);
  addRecordSaveFileSection();
  rootLayout->addStretch();
}

void RecordSettingsView::addAutoRecordSection() {
  rootLayout->addWidget(createSectionTitle(this, tr("自动录制功能：")));
  rootLayout->addSpacing(12);
  autoRecord = createCheckCard(this, tr("投屏成功后自动开启录制功能"), QSize(400, 16),
                               QCardCheckBox::BoxSquare);
  autoRecord->setChecked(Settings::instance()->getCastscreenAutoStartRecording());
  connect(autoRecord, &QCardCheckBox::clicked, this, [](bool checked) {
    QLogWorker::sendRoreRezovLog(kUsageAutoRecord);
    Settings::instance()->setCastscreenAutoStartRecording(checked);
  });
  connect(autoRecord, &QCardCheckBox::clicked, CMsgForwardCenter::instance(),
          &CMsgForwardCenter::signalSetAutoStartRecord);
  // The same choice made elsewhere only moves the card; it is stored already.
  connect(CMsgForwardCenter::instance(), &CMsgForwardCenter::signalSetAutoStartRecord, this,
          [this](bool on) {
            if (autoRecord->isChecked() != on) autoRecord->setChecked(on);
          });
  rootLayout->addWidget(autoRecord);
  rootLayout->addSpacing(8);

  auto *hint = new QLabel(
      tr("已连接设备投屏成功后自动开启画面录制功能（开启屏幕墙后自动录制功能将被禁用）"), this);
  hint->setFixedHeight(16);
  hint->setStyleSheet(QStringLiteral("font-size:12px; color:#7882A0;"));
  auto *hintRow = new QHBoxLayout;
  hintRow->setContentsMargins(0, 0, 0, 0);
  hintRow->setSpacing(0);
  hintRow->addSpacing(20);
  hintRow->addWidget(hint);
  hintRow->addStretch();
  rootLayout->addLayout(hintRow);
  rootLayout->addSpacing(16);
  rootLayout->addWidget(createSeparator(this));
}

void RecordSettingsView::addRecordSaveFileSection() {
  rootLayout->addWidget(createSectionTitle(this, tr("录制文件存储：")));
  rootLayout->addSpacing(12);

  const FolderRows rows = addFolderRows(
      this, rootLayout, tr("录制文件保存至"),
      Settings::instance()->getRecordSettingRecordFileSavepath(), tr("更改"), tr("打开"));
  savePath = rows.path;
  changeButton = rows.change;
  openButton = rows.open;
  connect(changeButton, &QPushButton::clicked, this, [this] { changeFolder(); });
  connect(openButton, &QPushButton::clicked, this, [this] { openFolder(); });
}

void RecordSettingsView::changeFolder() {
  QLogWorker::sendRoreRezovLog(kUsageChangeFolder);
  const QString chosen =
      chooseFolder(owner, tr("请选择录制的保存目录"),
                   Settings::instance()->getRecordSettingRecordFileSavepath());
  if (chosen.isEmpty()) return;
  const QString folder = QDir::toNativeSeparators(chosen);
  Settings::instance()->setRecordSettingRecordFileSavepath(folder);
  setElidedPath(savePath, folder);
  emitRecordChanged();
}

void RecordSettingsView::openFolder() {
  QLogWorker::sendRoreRezovLog(kUsageOpenFolder);
  openFolderOnDesktop(Settings::instance()->getRecordSettingRecordFileSavepath());
}

void RecordSettingsView::emitRecordChanged() {
  emit Settings::instance()->signalSettingChanged(kRecordFamily);
}

void RecordSettingsView::scrollToRecordSetting() { scrollToWidget(pageTitle); }

}  // namespace settings_v2
