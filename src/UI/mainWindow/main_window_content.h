// The main window's page stack: creates the four main pages and wires them to the window.
// Page index and navigation id are the same number.
#pragma once

#include <QWidget>

class CPageDeviceMgr;
class CPageReceiveCast;
class CPageSendCast;
class CPageTutorialCenter;
class CTaskGetScreenCastlaneInfo;
class MainWindow;
class QStackedWidget;

class CWidgetMainWindowContent : public QWidget {
  Q_OBJECT

 public:
  enum Page { ReceiveCast = 0, SendCast = 1, DeviceMgr = 2, TutorialCenter = 3 };

  CWidgetMainWindowContent(MainWindow* mainWindow, QWidget* parent);

  // Indexes outside the stack leave the shown page as it is.
  void setCurrentIndex(int index);
  int currentIndex() const;
  void updateReceiveCastQrCode();
  void connectScreenCastlaneInfoTask(CTaskGetScreenCastlaneInfo* task);
  void openLoginDeviceManagementPage();
  // `signal` is a SIGNAL() text of `sender`.
  void connectDeviceCodeErrorSignal(QObject* sender, const char* signal);
  void closePages();
  void closeDeviceScreenWallForLogout();
  void resetReceiveCastDeviceListForLogout();

  CPageReceiveCast* receiveCastPage() const { return m_pPageReceiveCast; }
  CPageSendCast* sendCastPage() const { return m_pPageSendCast; }
  CPageDeviceMgr* deviceMgrPage() const { return m_pPageDeviceMgr; }
  CPageTutorialCenter* tutorialCenterPage() const { return m_pPageTutorialCenter; }

 private:
  void initPages();
  void initConnections();

  MainWindow* m_pMainWindow = nullptr;
  QStackedWidget* m_pStackedWidget = nullptr;
  CPageReceiveCast* m_pPageReceiveCast = nullptr;
  CPageSendCast* m_pPageSendCast = nullptr;
  CPageDeviceMgr* m_pPageDeviceMgr = nullptr;
  CPageTutorialCenter* m_pPageTutorialCenter = nullptr;
};
