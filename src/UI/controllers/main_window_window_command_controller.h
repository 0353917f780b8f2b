// The main window's commands: the tray's entries, the close button, the quit confirmation and
// the final close that stops everything in order before the application quits.
#pragma once

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>

class MainWindow;
class QCloseEvent;

class MainWindowWindowCommandController : public QObject {
  Q_OBJECT

 public:
  // Asks the user to confirm quitting; true to quit. The program shows a message box.
  using QuitQuestion = std::function<bool(QWidget* parent, const QString& title, const QString& text)>;

  static constexpr int kMainWindowCloseToTray = 0;
  static constexpr int kMainWindowCloseQuits = 1;

  MainWindowWindowCommandController(MainWindow* mainWindow, QObject* parent);

  // Replaces the quit question (tests answer it without a window). GUI thread.
  static void setQuitQuestion(QuitQuestion question);
  // "确定要退出%1客户端？\n退出后，将无法进行设备投屏" with the application's name.
  static QString quitQuestionText();

  void slotTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
  void slotShowSettingDialog();
  void slotFeedBack();
  void slotAbout();
  void slotQuitApp(bool confirm);
  // The close button: hides to the tray or quits, as the settings say.
  void handleCloseEvent(QCloseEvent* event);
  // Stops everything in order and quits the application; runs once.
  void finalizeCloseFromUserFlow(bool quitting);
  // Sends the last usage records, removes the tray icon and ends the usage-log thread; true
  // only for the first call.
  bool quit_clear();

  bool finalCloseDone() const { return m_finalCloseDone; }

 private:
  void bringMainWindowToFront();

  MainWindow* m_mainWindow;
  bool m_quitAsked = false;
  bool m_finalCloseDone = false;
};
