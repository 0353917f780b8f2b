// The program's main window, as far as other windows need it: the parent of dialogs that open
// after an asynchronous step.
#pragma once

#include <QWidget>

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget *parent = nullptr);
  ~MainWindow() override;

  // The main window while one exists, else null. GUI thread.
  static MainWindow *getMainWindow();
};
