// The recording page: whether recording starts by itself when a cast succeeds, and the
// folder recordings are saved in.
#pragma once

#include "UI/settings/dialog_settings_page_view.h"

class QCardCheckBox;
class QLabel;
class QPushButton;

namespace settings_v2 {

class RecordSettingsView : public CDialogSettingsPageView {
  Q_OBJECT

 public:
  explicit RecordSettingsView(CDialogSettingsV2 *dialog);

  // Scrolls to the top of the page.
  void scrollToRecordSetting();
  void emitRecordChanged();

  QCardCheckBox *autoRecordCard() const { return autoRecord; }
  QLabel *savePathLabel() const { return savePath; }
  QPushButton *changeFolderButton() const { return changeButton; }
  QPushButton *openFolderButton() const { return openButton; }

 protected:
  void build() override;

 private:
  void addAutoRecordSection();
  void addRecordSaveFileSection();
  void changeFolder();
  void openFolder();

  QWidget *pageTitle = nullptr;
  QLabel *savePath = nullptr;
  QCardCheckBox *autoRecord = nullptr;
  QPushButton *changeButton = nullptr;
  QPushButton *openButton = nullptr;
};

}  // namespace settings_v2
