// The account security page: the accounts bound to the signed-in user, the account actions
// and the cast privacy mode that decides whether and how other devices may cast here.
#pragma once

#include <QString>

#include "UI/settings/dialog_settings_page_view.h"

class QCardCheckBox;
class QCardCheckBoxGroup;
class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QPushButton;
class QSvgLabelSc;

namespace settings_v2 {

struct AccountUserInfo {
  bool loggedIn = false;
  QString phone;
  QString wechatId;
  QString wechatNickname;
};

struct AccountSecurityState {
  bool loggedIn = false;
  QString maskedPhone;
  bool wechatBound = false;
  // The nickname, "---" for a bound account without one; empty when none is bound.
  QString wechatName;
};

class AccountSecurityView : public CDialogSettingsPageView {
  Q_OBJECT

 public:
  // The cast privacy modes, the stored values of the privacy cards.
  enum ScreenProjectionMode { AuthorisedCast = 0, FreeLanCast = 1, NetworkCastOff = 2 };

  explicit AccountSecurityView(CDialogSettingsV2 *dialog);

  void refresh();
  void refreshUserDependentState() override { refresh(); }
  // Scrolls so that the cast privacy section is at the top.
  void scrollToScreenPrivacy();

  AccountUserInfo currentUser() const;
  AccountSecurityState accountSecurityState() const;
  // Keeps the first three and the last four characters of a number longer than six.
  static QString maskPhoneNumber(const QString &phone);

  int screenProjectionMode() const;
  // Stores a chosen mode as a card choice does: usage record, store, settings notice.
  void setScreenProjectionMode(int mode);
  bool switchModeTip() const;
  void setSwitchModeTip(bool ask);

  void requestLoginOrChangePhone();
  void requestBindOrUnbindWechat();
  void requestChangePassword();
  void requestDeleteAccount();
  void openLoginDeviceManagement();
  void logout();

  QLabel *phoneValueLabel() const { return phoneValue; }
  QPushButton *phoneActionButton() const { return phoneButton; }
  QSvgLabelSc *phoneIconLabel() const { return phoneIcon; }
  QLabel *wechatValueLabel() const { return wechatValue; }
  QPushButton *wechatActionButton() const { return wechatButton; }
  QSvgLabelSc *wechatIconLabel() const { return wechatIcon; }
  // Change password, login management, delete account, log out.
  QList<QPushButton *> accountActionButtons() const;
  QCardCheckBoxGroup *privacyCards() const { return privacyGroup; }
  QCardCheckBox *networkCastOffCard() const { return networkOffCard; }
  QWidget *privacySectionTitle() const { return privacyTitle; }

 protected:
  void build() override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void addAccountBindSection();
  void addAccountSafeSection();
  void addScreenProjectionPrivacySection();
  void addActionRow(const QString &text, QPushButton *button);
  QPushButton *createSettingButton(QWidget *parent, const QString &text, bool enabled);
  // A bound-account row: icon (grey cell of the column), name, value "---" and button.
  QHBoxLayout *createBindRow(QSvgLabelSc *&icon, int column, const QString &name,
                             int nameSpacing, QLabel *&value, QPushButton *&button,
                             const QString &buttonText);
  void startWechatUnbind();
  void onWechatUnbindResult(const QString &json);
  // Whether this release on the network-casting-off card would click it.
  bool choosesCard(const QMouseEvent *release) const;
  // True when the user confirmed turning network casting off (or was not asked).
  bool confirmNetworkCastOff();

  QSvgLabelSc *phoneIcon = nullptr;
  QLabel *phoneValue = nullptr;
  QPushButton *phoneButton = nullptr;
  QSvgLabelSc *wechatIcon = nullptr;
  QLabel *wechatValue = nullptr;
  QPushButton *wechatButton = nullptr;
  QPushButton *changePasswordButton = nullptr;
  QPushButton *loginManagementButton = nullptr;
  QPushButton *deleteAccountButton = nullptr;
  QPushButton *logoutButton = nullptr;
  QWidget *privacyTitle = nullptr;
  QCardCheckBox *networkOffCard = nullptr;
  QCardCheckBoxGroup *privacyGroup = nullptr;
};

}  // namespace settings_v2
