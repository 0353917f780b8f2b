// The virtual camera page: the camera extension's state on one button that enables or
// disables it, and the picture the virtual camera hands to other programs (colour space,
// colour range, frame rate, output size).
#pragma once

#include <QTimer>

#include "UI/settings/dialog_settings_page_view.h"

class QCardCheckBox;
class QCardCheckBoxGroup;
class QComboBoxEx;
class QLabel;
class QPushButton;

namespace settings_v2 {

class VirtualCameraSettingsView : public CDialogSettingsPageView {
  Q_OBJECT

 public:
  explicit VirtualCameraSettingsView(CDialogSettingsV2 *dialog);

  QCardCheckBox *createVirtualCameraCard(QWidget *parent, const QString &title);
  QLabel *createSubTitle(QWidget *parent, const QString &text);
  // Shows the extension's last known state on the button.
  void refreshVirtualCameraExtensionButton();
  void onColorSpaceChanged(int space);
  void onColorRangeChanged(int range);
  void onFrameRateChanged(int level);
  void emitVirtualCameraChanged();

  QPushButton *extensionButton() const { return extension; }
  QCardCheckBoxGroup *colorSpaceGroup() const { return colorSpace; }
  QCardCheckBoxGroup *colorRangeGroup() const { return colorRange; }
  QCardCheckBoxGroup *frameRateGroup() const { return frameRate; }
  QComboBoxEx *resolutionBox() const { return resolution; }
  QPushButton *tutorialLink() const { return tutorial; }
  QCardCheckBox *bt2020Card() const { return bt2020; }

 protected:
  void build() override;
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void addVirtualCameraExtensionSection();
  void addVirtualCameraSection();
  void runExtensionAction();
  void refuseOutsideApplications(const QString &text, const QString &title);
  void queryAndRefresh();

  QCardCheckBox *bt601 = nullptr;
  QCardCheckBox *bt2020 = nullptr;
  QCardCheckBoxGroup *colorSpace = nullptr;
  QCardCheckBox *limited = nullptr;
  QCardCheckBoxGroup *colorRange = nullptr;
  QCardCheckBox *fps60 = nullptr;
  QCardCheckBoxGroup *frameRate = nullptr;
  QComboBoxEx *resolution = nullptr;
  QPushButton *extension = nullptr;
  QPushButton *tutorial = nullptr;
  QTimer poll;
};

}  // namespace settings_v2
