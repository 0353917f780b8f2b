// The main window's accessor, apart from the window itself, so controls that only need the
// window as a parent do not link the whole window.
#include "UI/mainWindow/main_window.h"

namespace {
MainWindow* g_mainWindow = nullptr;  // GUI thread only
}

MainWindow* MainWindow::getMainWindow() { return g_mainWindow; }

void MainWindow::registerMainWindow(MainWindow* window) {
  if (g_mainWindow == nullptr) g_mainWindow = window;
}

void MainWindow::unregisterMainWindow(MainWindow* window) {
  if (g_mainWindow == window) g_mainWindow = nullptr;
}
