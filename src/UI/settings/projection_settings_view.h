// The cast settings page: how received casts are shown and played here (one window or one per
// device, hardware codecs, keeping awake, sound, the real time of iPhone cable casts), the
// Android debug-bridge connection mode, and the cast watermark.
#pragma once

#include <QString>

#include <functional>

#include "UI/settings/dialog_settings_page_view.h"

class QCardCheckBox;
class QCardCheckBoxGroup;
class QComboBoxEx;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSwitchButton;

namespace settings_v2 {

class ProjectionSettingsView : public CDialogSettingsPageView {
  Q_OBJECT

 public:
  explicit ProjectionSettingsView(CDialogSettingsV2 *dialog);

  void scrollToCastWindowSetting();
  void scrollToCodeDecodeSetting();
  void scrollToAndroidAdbSetting();
  // The page has no schedule-priority section.
  void scrollToSchedulePrioritySetting() {}
  // Shows the stored watermark mode without writing it.
  void syncWatermarkGroup();
  // The page offers no hide-mouse option and checks no graphics device.
  void addHideMouseSection() {}
  void checkGraphicsDevice() {}

  void onWindowModeChanged(int mode);
  void onHardEncodeChanged(bool on);
  void onHardDecodeChanged(bool on);
  void onPreventSleepChanged(bool on);
  void onWatermarkChanged(int mode);
  // Asks before the debug-bridge mode changes; the card never toggles by itself.
  void handleAdbModeClicked();

  QHBoxLayout *createSwitchRow(const QString &title, bool checked,
                               std::function<void(bool)> onChanged);
  QPushButton *createLinkButton(const QString &text);
  QHBoxLayout *createIndentedTipLayout(QWidget *tip);

  QCardCheckBoxGroup *windowModeGroup() const { return windowGroup; }
  QSwitchButton *hardEncodeSwitch() const { return hardEncode; }
  QSwitchButton *hardDecodeSwitch() const { return hardDecode; }
  QCardCheckBox *preventSleepCard() const { return preventSleep; }
  QComboBoxEx *soundBox() const { return sound; }
  QCardCheckBox *systemTimeCard() const { return systemTime; }
  QCardCheckBox *adbCard() const { return adb; }
  QCardCheckBoxGroup *watermarkGroup() const { return watermark; }
  QPushButton *watermarkStyleButton() const { return watermarkStyle; }
  QCardCheckBox *watermarkCard(int mode) const;
  QLabel *castWindowTitle() const { return castWindowLabel; }
  QLabel *codecTitle() const { return codecLabel; }
  QLabel *adbTitle() const { return adbLabel; }

 protected:
  void build() override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void addCastWindowSection();
  void addCodecSection();
  void addSoundSection();
  void addTimeSection();
  void addAdbSection();
  void addWatermarkSection();
  void openWatermarkStyleDialog();
  void emitCastChanged();

  QLabel *castWindowLabel = nullptr;
  QLabel *codecLabel = nullptr;
  QLabel *adbLabel = nullptr;
  QCardCheckBoxGroup *windowGroup = nullptr;
  QSwitchButton *hardEncode = nullptr;
  QSwitchButton *hardDecode = nullptr;
  QCardCheckBox *preventSleep = nullptr;
  QComboBoxEx *sound = nullptr;
  QCardCheckBox *systemTime = nullptr;
  QCardCheckBox *adb = nullptr;
  QCardCheckBoxGroup *watermark = nullptr;
  QCardCheckBox *watermarkCards[3] = {};
  QPushButton *watermarkStyle = nullptr;
};

}  // namespace settings_v2
