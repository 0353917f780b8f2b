#include "UI/controllers/main_window_window_command_controller.h"

#include <QCloseEvent>

#include "UI/mainWindow/main_window.h"
#include "base/log_msg.h"
#include "config/lang_mgr.h"
#include "config/settings.h"
#include "logger/WebLogger/log_worker.h"
#include "controlUI/message_box_exs.h"

namespace {

constexpr int kQuitMenuId = 10002;
constexpr int kLogThreadWaitMs = 1500;
// Question icon with the icon layout; button codes 1 (confirm) and 2 (cancel).
constexpr unsigned int kQuestionStyle = 0x02000001;
constexpr unsigned int kConfirmCancelButtons = 0x0201;
constexpr unsigned int kConfirmButton = 1;

// The message box: a question with the buttons confirm (1) and cancel (2).
bool askInMessageBox(QWidget* parent, const QString& title, const QString& text) {
  const unsigned int result =
      QMessageBoxExs::create(parent, text, title, kQuestionStyle, kConfirmCancelButtons,
                             MainWindowWindowCommandController::tr("确定"),
                             MainWindowWindowCommandController::tr("取消"), QString());
  return (result & 0xFF) == kConfirmButton;
}

MainWindowWindowCommandController::QuitQuestion& quitQuestion() {
  static MainWindowWindowCommandController::QuitQuestion question = &askInMessageBox;
  return question;
}

}  // namespace

MainWindowWindowCommandController::MainWindowWindowCommandController(MainWindow* mainWindow, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow) {}

void MainWindowWindowCommandController::setQuitQuestion(QuitQuestion question) {
  quitQuestion() = question ? std::move(question) : QuitQuestion(&askInMessageBox);
}

QString MainWindowWindowCommandController::quitQuestionText() {
  return tr("确定要退出%1客户端？\n退出后，将无法进行设备投屏").arg(CLangMgr::getToolsName());
}

// Shown again (maximised if it was), raised and active.
void MainWindowWindowCommandController::bringMainWindowToFront() {
  if (m_mainWindow->isMaximized()) {
    m_mainWindow->showMaximized();
  } else {
    m_mainWindow->showNormal();
  }
  m_mainWindow->raise();
  m_mainWindow->activateWindow();
}

void MainWindowWindowCommandController::slotTrayIconActivated(QSystemTrayIcon::ActivationReason reason) {
  if (reason != QSystemTrayIcon::DoubleClick && reason != QSystemTrayIcon::Trigger) return;
  bringMainWindowToFront();
  emit m_mainWindow->signalClosePopupMenus();
}

void MainWindowWindowCommandController::slotShowSettingDialog() {
  bringMainWindowToFront();
  m_mainWindow->showSettingsDialog();
}

// The feedback and about dialogs join with their pages; until then the entries bring the
// window to the front.
void MainWindowWindowCommandController::slotFeedBack() { bringMainWindowToFront(); }
void MainWindowWindowCommandController::slotAbout() { bringMainWindowToFront(); }

void MainWindowWindowCommandController::slotQuitApp(bool confirm) {
  if (m_finalCloseDone) return;
  if (confirm) {
    if (m_quitAsked) return;  // one question at a time
    if (m_mainWindow->isMinimized()) m_mainWindow->showNormal();
    m_quitAsked = true;
    const bool quit = quitQuestion()(m_mainWindow, CLangMgr::getToolsName(), quitQuestionText());
    m_quitAsked = false;
    if (!quit) return;
  }
  // Logout and quit: the account controllers sign the user out first once they exist.
  emit m_mainWindow->signalUserLogout(true);
}

void MainWindowWindowCommandController::handleCloseEvent(QCloseEvent* event) {
  if (m_finalCloseDone) {
    event->accept();
    return;
  }
  event->ignore();
  if (Settings::instance()->getBaseSettingMainwindowCloseMode() == kMainWindowCloseQuits) {
    slotQuitApp(true);
  } else {
    m_mainWindow->hide();
  }
}

bool MainWindowWindowCommandController::quit_clear() {
  if (!m_mainWindow->beginWindowCommandQuitClear()) return false;
  QLogWorker::sendUserActiveBeatLog();
  m_mainWindow->deleteTrayIcon();
  QLogWorker::disable(true);
  // Only a worker on its own thread may end that thread's event loop.
  if (m_mainWindow->webLogThread() != nullptr) QLogWorker::emitQuti();
  return true;
}

void MainWindowWindowCommandController::finalizeCloseFromUserFlow(bool) {
  if (m_finalCloseDone) return;
  m_finalCloseDone = true;
  LOG(INFO) << "final close";
  QLogWorker::sendRoreRezovLog(kQuitMenuId);
  m_mainWindow->stopControllersForFinalClose();
  m_mainWindow->stopTimersForFinalClose();
  m_mainWindow->stopCastManagersForFinalClose();
  // Pending usage uploads get their time before the quit clearing switches logging off.
  m_mainWindow->waitWebLogThreadForFinalClose(kLogThreadWaitMs);
  emit m_mainWindow->signalCancelDownload();
  m_mainWindow->closeVideoEditAfterLogout();
  quit_clear();
  m_mainWindow->close();
  m_mainWindow->quitApplication();
}
