// The general page: the name this computer shows on the local network, start at login and
// automatic sign-in, updates, what closing the main window does, and where screenshots go.
#pragma once

#include <QString>

#include "UI/settings/dialog_settings_page_view.h"

class QCardCheckBox;
class QCardCheckBoxGroup;
class QLabel;
class QPushButton;
class QZephLineEditEx;

namespace settings_v2 {

class GeneralSettingsView : public CDialogSettingsPageView {
  Q_OBJECT

 public:
  explicit GeneralSettingsView(CDialogSettingsV2 *dialog);

  // Shows a stored name elided with the full name as tool tip; an empty one shows the default
  // computer name.
  void setMachineNameDisplayText(const QString &name);
  QPushButton *createMachineNameButton(QWidget *parent, const QString &text);
  void setMachineNameEditText(const QString &text);
  void setMachineNameEditText(const QString &text, const QString &toolTip);
  // Starts editing the name, or cancels editing without storing.
  void toggleMachineNameEdit();
  // Ends editing and stores the trimmed name, control characters removed.
  void saveMachineName();
  void emitGeneralChanged();
  // The page offers no choice of language.
  void addLanguageSwitch() {}

  // The name peers see when none is stored.
  static QString defaultMachineName();
  // What a typed name becomes before it is stored: trimmed, control characters removed.
  static QString cleanMachineName(const QString &typed);

  QZephLineEditEx *machineNameEdit() const { return nameEdit; }
  QPushButton *machineNameSaveButton() const { return saveButton; }
  QPushButton *machineNameEditButton() const { return editButton; }
  QCardCheckBox *autoStartCard() const { return startCard; }
  QCardCheckBox *autoLoginCard() const { return loginCard; }
  QCardCheckBoxGroup *upgradeGroup() const { return upgrade; }
  QCardCheckBoxGroup *closeGroup() const { return closeMode; }
  QCardCheckBoxGroup *screenshotSaveGroup() const { return saveModeGroup; }
  QLabel *screenshotPathLabel() const { return screenshotPath; }
  QPushButton *changeFolderButton() const { return changeButton; }
  QPushButton *openFolderButton() const { return openButton; }

 protected:
  void build() override;

 private:
  void addLocalMachineSection();
  void addStartLoginSection();
  void addUpgradeSection();
  void addQuitSection();
  void addScreenshotSaveModeSection();
  void addScreenshotSavePathSection();
  QCardCheckBoxGroup *addChoiceSection(const QString &title, const QString &first,
                                       const QSize &firstSize, const QString &second,
                                       const QSize &secondSize, int firstUsage, int topSpacing);
  void showElided(const QString &text);
  void changeFolder();
  void openFolder();

  QZephLineEditEx *nameEdit = nullptr;
  QPushButton *saveButton = nullptr;
  QPushButton *editButton = nullptr;
  QCardCheckBox *startCard = nullptr;
  QCardCheckBox *loginCard = nullptr;
  QCardCheckBoxGroup *upgrade = nullptr;
  QCardCheckBoxGroup *closeMode = nullptr;
  QCardCheckBoxGroup *saveModeGroup = nullptr;
  QLabel *screenshotPath = nullptr;
  QPushButton *changeButton = nullptr;
  QPushButton *openButton = nullptr;
  QString nameBeforeEditing;
};

}  // namespace settings_v2
