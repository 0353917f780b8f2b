// The main window's caption: the login button or the signed-in user's head and name, the
// settings button and the window buttons. It shows state and emits; the main window acts.
#pragma once

#include <QPoint>
#include <QWidget>

#include "user/user.h"

class QMacTrafficLights;
class QNavLoginButton;
class QPushButton;
class QPushButtonSc;
class QStackedWidget;
class QTextButtonWithIcon2;

class CWidgetMainWindowTopCaption : public QWidget {
  Q_OBJECT

 public:
  explicit CWidgetMainWindowTopCaption(QWidget* parent);

  void setLoginState(bool loggedIn);
  void updateUserInfoDisplay(const User& user);
  void resetUserInfoDisplay();
  int moreButtonHeight() const;
  QPoint mapMoreButtonToGlobal(const QPoint& point) const;
  bool isUserButtonObject(QObject* object) const;
  // Keeps the window buttons above widgets laid out after the caption.
  void raiseWindowButtons();

  // The shown name of a user without a nick name: the phone number's head and tail around
  // four asterisks.
  static QString maskedPhone(const QString& phone);

  QStackedWidget* userStack() const { return m_pUserStack; }
  QNavLoginButton* loginButton() const { return m_pLoginButton; }
  QTextButtonWithIcon2* userHeadButton() const { return m_pUserHeadButton; }
  QPushButton* userNickNameButton() const { return m_pUserNickNameButton; }
  QPushButtonSc* moreButton() const { return m_pMoreButton; }
  QMacTrafficLights* windowButtons() const { return m_pWindowButtons; }

 signals:
  void signalCloseClicked();
  void signalMinimizeClicked();
  void signalMoreClicked();
  void signalLoginClicked();
  void signalUserHeadClicked();
  void signalUserNickNameClicked();

 private:
  QStackedWidget* m_pUserStack = nullptr;
  QNavLoginButton* m_pLoginButton = nullptr;
  QTextButtonWithIcon2* m_pUserHeadButton = nullptr;
  QPushButton* m_pUserNickNameButton = nullptr;
  QPushButtonSc* m_pMoreButton = nullptr;
  QMacTrafficLights* m_pWindowButtons = nullptr;
};
