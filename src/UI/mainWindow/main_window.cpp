#include "UI/mainWindow/main_window.h"

namespace {
MainWindow *g_mainWindow = nullptr;  // GUI thread only
}

MainWindow::MainWindow(QWidget *parent) : QWidget(parent) {
  if (g_mainWindow == nullptr) g_mainWindow = this;
}

MainWindow::~MainWindow() {
  if (g_mainWindow == this) g_mainWindow = nullptr;
}

MainWindow *MainWindow::getMainWindow() { return g_mainWindow; }
