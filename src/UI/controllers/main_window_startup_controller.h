// Sequences what happens after the main window is built: the wired routes a second after
// start, the network part once the wireless receive listener is up, the after-update change
// log and the first-run tour.
#pragma once

#include <QObject>
#include <QTimer>

#include "user/user.h"

class MainWindow;

class MainWindowStartupController : public QObject {
  Q_OBJECT

 public:
  MainWindowStartupController(MainWindow* mainWindow, QObject* parent);
  ~MainWindowStartupController() override;

  void initialize();
  void setupStartupConnections();
  // The listener report: the first `true` runs the gated start-up once.
  void continueAfterWirelessReceiveListener(bool ready);
  // The five-second gate timer: only logs that the start-up still waits.
  void gateTimedOut() { continueAfterWirelessReceiveListener(false); }
  // The gated start-up; the number only marks its log lines.
  void slot_check_is_develop_build(int step);
  void startDeveloperBuildCheck() { slot_check_is_develop_build(1); }
  void startAliveTimer();
  void startBannerAndSoftwareTimers();
  void startWebLogThread();
  void showUpdatedLogIfNeeded();
  void showGuidePage();
  void stopTimers();

  bool listenerReadyHandled() const { return m_listenerReadyHandled; }
  const QTimer& aliveTimer() const { return m_aliveTimer; }
  const QTimer& gateTimer() const { return m_gateTimer; }
  const QTimer& bannerTimer() const { return m_bannerTimer; }
  const QTimer& softwareScanTimer() const { return m_softwareScanTimer; }

  // The navigation index the tour's page selects, or -1 for none.
  static int navigationIndexForTourPage(int page);

 public slots:
  void slot_video_edit_user_login_changed(const User& user, bool loggedIn, bool quitting);

 private:
  MainWindow* m_mainWindow;
  // Destroyed in the order scan, banner, gate, alive.
  QTimer m_aliveTimer;
  QTimer m_gateTimer;
  QTimer m_bannerTimer;
  QTimer m_softwareScanTimer;
  bool m_listenerReadyHandled = false;
};
