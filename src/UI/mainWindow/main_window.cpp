#include "UI/mainWindow/main_window.h"

#include "user/current_user.h"

namespace {
MainWindow *g_mainWindow = nullptr;  // GUI thread only
}

MainWindow::MainWindow(QWidget *parent) : QWidget(parent) {
  qRegisterMetaType<User>("User");
  if (g_mainWindow == nullptr) g_mainWindow = this;
}

MainWindow::~MainWindow() {
  if (g_mainWindow == this) g_mainWindow = nullptr;
}

MainWindow *MainWindow::getMainWindow() { return g_mainWindow; }

void MainWindow::slot_get_user_account_info(User user, int result) {
  if (result != 0) return;
  updateCurrentUserAccountInfo(user.account());
  emit signalUserAccountInfoChanged();
}
