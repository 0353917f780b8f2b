// Base classes of the product's top-level windows: a main window and a dialog that draw their
// own caption row and move themselves when dragged by it.
#pragma once

#include <QDialog>
#include <QList>
#include <QMainWindow>
#include <QPoint>

#include "qtessella/qtessella_export.h"

class QLabel;
class QLayout;

// Caption metrics, written once by the first shadow window.
extern QTESSELLA_EXPORT int g_MacDefaultTitleHight;
extern QTESSELLA_EXPORT int g_MacDefaultButtonWidth;

class QTESSELLA_EXPORT QShadowWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit QShadowWindow(QWidget *parent = nullptr);

  void setTitleBar(QWidget *bar);
  void addDraggableWidget(QWidget *widget);
  bool isFixedSizeWindow();
  void setLayout(QLayout *layout);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  bool dragActive = false;
  QPoint pressPosition;
  QPoint windowPositionAtPress;
  int titleStyleState = 1;
  QWidget *centralArea = nullptr;
  QWidget *titleBar = nullptr;
  QList<QWidget *> dragAreas;
};

class QTESSELLA_EXPORT QBaseDialog : public QDialog {
  Q_OBJECT

 public:
  explicit QBaseDialog(QWidget *parent = nullptr,
                       Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint |
                                               Qt::WindowCloseButtonHint);

  QWidget *createTitleBar(const QString &title, bool unused = false);
  void setTitleBar(QWidget *bar);
  void setEnableSystemTitleBar(bool enable);
  void setEnableMove(bool enable);
  void setEnableDoubleClickMaximized(bool enable);
  void setWindowTitle(const QString &title);
  void setWindowFlags(Qt::WindowFlags flags);
  void setMinimumSize(int width, int height);
  void setFixedSize(int width, int height);
  void setFixedSize(const QSize &size);
  void setFixedHeight(int height);
  void setMinimumHeight(int height);

  QLabel *captionLabel() const { return caption; }
  int titleHeight() const { return titleHeightValue; }

 signals:
  void signalClose();

 public slots:
  virtual void slot_btn_closed();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  void placeOnFirstShow();
  void hideNativeTitle();

  bool moveEnabled = true;
  bool dragActive = false;
  bool firstShowPending = true;
  bool systemTitleBar = true;
  int titleStyleState = 1;
  int titleHeightValue = 0;
  bool doubleClickMaximize = false;
  QPoint pressPosition;
  QPoint windowPositionAtPress;
  QWidget *dragArea = nullptr;
  QLabel *separatorLine = nullptr;
  QLabel *caption = nullptr;
  QWidget *titleBar = nullptr;
};
