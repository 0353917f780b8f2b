// The program's main window, as far as other windows need it: the parent of dialogs that open
// after an asynchronous step, and the signals through which it announces account changes.
#pragma once

#include <QString>
#include <QWidget>

#include "user/user.h"

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget *parent = nullptr);
  ~MainWindow() override;

  // The main window while one exists, else null. GUI thread.
  static MainWindow *getMainWindow();

 signals:
  // The signed-in user changed: `login` is true after a log-in, false after a log-out.
  void signalUserLoginChanged(User user, bool login, bool exit);
  // The current user's account information changed.
  void signalUserAccountInfoChanged();
  // The result of an account request (type and the service's JSON reply).
  void signalUserControlResult(int type, QString json);

 public slots:
  // A freshly fetched account record; a successful fetch (result 0) becomes the current
  // user's profile.
  void slot_get_user_account_info(User user, int result);
};
