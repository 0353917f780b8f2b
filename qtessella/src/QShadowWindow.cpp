#include "qtessella/QShadowWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QVBoxLayout>

#include "qtessella/MacWindowHelpers.h"
#include "window_frame.h"

int g_MacDefaultTitleHight = 0;
int g_MacDefaultButtonWidth = 0;

namespace {

// Our own caption row replaces the system title bar: its height and the width of one caption
// button, as the program's captions are laid out.
constexpr int kCaptionHeight = 28;
constexpr int kCaptionButtonWidth = 14;
constexpr int kFirstShowLift = 22;
constexpr int kTitleElideReserve = 120;
const char kMainWindowName[] = "ZephRemoteMainWindow";
const char kCustomMenuName[] = "QMenuCustomObj";

QPoint roundedGlobal(const QMouseEvent *event) { return event->globalPosition().toPoint(); }

// A drag area's rectangle in its window's coordinates, at whatever depth it sits.
bool hitsArea(const QWidget *window, const QWidget *area, const QPoint &windowPosition) {
  if (area == nullptr || !area->isVisible()) return false;
  const QPoint origin = area->mapTo(window, QPoint(0, 0));
  return QRect(origin, area->size()).contains(windowPosition);
}

// Hides the system caption; a window that cannot be resized need not be asked again until
// its state changes.
int titleStyleAfterHiding(WId id) {
  return (hideTitlebar(id) & kWindowMaskResizable) ? 1 : 2;
}

void closeCustomMenuPopup() {
  QWidget *popup = QApplication::activePopupWidget();
  if (popup != nullptr && popup->objectName() == QLatin1String(kCustomMenuName)) popup->close();
}

}  // namespace

// --- QShadowWindow ---

QShadowWindow::QShadowWindow(QWidget *parent) : QMainWindow(parent) {
  installEventFilter(this);
  centralArea = new QWidget(this);
  centralArea->setObjectName(QStringLiteral("MAIN_CENTRAL_WIDGET"));
  centralArea->setMouseTracking(true);
  setCentralWidget(centralArea);
  if (g_MacDefaultTitleHight == 0) {
    g_MacDefaultTitleHight = kCaptionHeight;
    g_MacDefaultButtonWidth = kCaptionButtonWidth;
  }
  // The caption is the program's own; the frame goes before the first show, since changing
  // window flags later hides the window.
  qtessella_detail::dropSystemCaption(this);
}

void QShadowWindow::setTitleBar(QWidget *bar) {
  if (bar == nullptr) return;
  titleBar = bar;
  dragAreas.append(bar);
  bar->installEventFilter(this);
}

void QShadowWindow::addDraggableWidget(QWidget *widget) {
  if (widget != nullptr) dragAreas.append(widget);
}

bool QShadowWindow::isFixedSizeWindow() {
  const bool zoomDisabled = !isMacBtnEnabled(winId(), MAC_SYSTEM_BUTTON_ZOOM);
  return zoomDisabled || minimumSize() == maximumSize();
}

void QShadowWindow::setLayout(QLayout *layout) { centralArea->setLayout(layout); }

bool QShadowWindow::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
    case QEvent::MouseButtonDblClick:
      if (watched == titleBar && titleBar != nullptr) {
        simulateZoomButtonClick(winId());
      }
      break;
    case QEvent::UpdateRequest:
    case QEvent::ActivationChange:
      if (watched == this && titleStyleState == 1) {
        titleStyleState = titleStyleAfterHiding(winId());
      }
      break;
    case QEvent::WindowStateChange:
      if (watched == this) {
        closeCustomMenuPopup();
        titleStyleState = 1;
        hideTitlebar(winId());
      }
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void QShadowWindow::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && !isFullScreen()) {
    const QPoint position = event->position().toPoint();
    for (QWidget *area : dragAreas) {
      if (hitsArea(this, area, position)) {
        pressPosition = roundedGlobal(event);
        windowPositionAtPress = pos();
        dragActive = true;
        hideTitlebar(winId());
        break;
      }
    }
  }
  QMainWindow::mousePressEvent(event);
}

void QShadowWindow::mouseMoveEvent(QMouseEvent *event) {
  QMainWindow::mouseMoveEvent(event);
  if (!dragActive) return;
  if (isMaximized() && isMacBtnEnabled(winId(), MAC_SYSTEM_BUTTON_ZOOM)) showNormal();
  move(windowPositionAtPress + (roundedGlobal(event) - pressPosition));
}

void QShadowWindow::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) dragActive = false;
  QMainWindow::mouseReleaseEvent(event);
}

void QShadowWindow::showEvent(QShowEvent *event) {
  if (objectName() != QLatin1String(kMainWindowName)) hideTitlebar(winId());
  QMainWindow::showEvent(event);
  makeWindowStayInCurrentSpace(winId());
}

// --- QBaseDialog ---

QBaseDialog::QBaseDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  installEventFilter(this);
  setObjectName(QStringLiteral("BaseDislog"));
  setStyleSheet(QStringLiteral("QDialog#BaseDislog{ background-color:white;}"));
}

void QBaseDialog::hideNativeTitle() { hideTitlebar(winId()); }

QWidget *QBaseDialog::createTitleBar(const QString &title, bool) {
  auto *bar = new QWidget(this);
  bar->setAutoFillBackground(true);
  bar->setFixedHeight(g_MacDefaultTitleHight);
  titleHeightValue = g_MacDefaultTitleHight;

  caption = new QLabel(title, bar);
  caption->setObjectName(QStringLiteral("captionText"));
  caption->setMouseTracking(false);
  caption->setFocusPolicy(Qt::NoFocus);
  caption->setStyleSheet(QStringLiteral("QLabel{color:#3c424e;}"));

  auto *row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  row->addWidget(caption, 0, Qt::AlignCenter);
  row->addStretch(1);

  separatorLine = new QLabel(bar);
  separatorLine->setFixedHeight(1);
  separatorLine->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  separatorLine->setAutoFillBackground(true);
  QPalette linePalette = separatorLine->palette();
  linePalette.setColor(QPalette::Window, QColor("#e0e0e0"));
  separatorLine->setPalette(linePalette);

  auto *column = new QVBoxLayout();
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(row, 0);
  column->addWidget(separatorLine, 1);
  bar->setLayout(column);
  QPalette barPalette = bar->palette();
  barPalette.setColor(QPalette::Window, QColor("#FFFFFF"));
  bar->setPalette(barPalette);

  setTitleBar(bar);
  return bar;
}

void QBaseDialog::setTitleBar(QWidget *bar) {
  if (bar == nullptr) return;
  titleBar = bar;
  dragArea = bar;
  bar->installEventFilter(this);
  systemTitleBar = false;
  // Our caption replaces the system's: the frame goes while the dialog is still hidden.
  if (!isVisible()) qtessella_detail::dropSystemCaption(this);
}

void QBaseDialog::setEnableSystemTitleBar(bool enable) { systemTitleBar = enable; }
void QBaseDialog::setEnableMove(bool enable) { moveEnabled = enable; }
void QBaseDialog::setEnableDoubleClickMaximized(bool enable) { doubleClickMaximize = enable; }

void QBaseDialog::setWindowTitle(const QString &title) {
  if (caption == nullptr) {
    QDialog::setWindowTitle(title);
    return;
  }
  const int available = geometry().right() - geometry().left() - (kTitleElideReserve - 1);
  const QString elided = caption->fontMetrics().elidedText(title, Qt::ElideRight, available);
  caption->setText(elided);
  QDialog::setWindowTitle(elided);
}

void QBaseDialog::setWindowFlags(Qt::WindowFlags) {
  qWarning() << "setWindowFlags not work anymore, set WindowFlags in constructor instead!";
}

void QBaseDialog::setMinimumSize(int width, int height) {
  QDialog::setMinimumSize(width, height + titleHeightValue);
}
void QBaseDialog::setFixedSize(int width, int height) {
  QDialog::setFixedSize(width, height + titleHeightValue);
}
void QBaseDialog::setFixedSize(const QSize &size) { setFixedSize(size.width(), size.height()); }
void QBaseDialog::setFixedHeight(int height) { QDialog::setFixedHeight(height + titleHeightValue); }
void QBaseDialog::setMinimumHeight(int height) {
  QDialog::setMinimumHeight(height + titleHeightValue);
}

void QBaseDialog::slot_btn_closed() { close(); }

bool QBaseDialog::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
    case QEvent::MouseButtonDblClick:
      if (watched == dragArea && dragArea != nullptr && doubleClickMaximize) {
        simulateZoomButtonClick(winId());
      }
      break;
    case QEvent::UpdateRequest:
    case QEvent::ActivationChange:
      if (watched == this && titleStyleState == 1 && titleBar != nullptr) {
        titleStyleState = titleStyleAfterHiding(winId());
      }
      break;
    case QEvent::WindowStateChange:
      if (watched == this) {
        closeCustomMenuPopup();
        if (titleBar != nullptr) titleStyleState = 1;
        if (!systemTitleBar && !isFullScreen()) hideNativeTitle();
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void QBaseDialog::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && !isFullScreen() && moveEnabled &&
      QGuiApplication::mouseButtons() != Qt::NoButton &&
      hitsArea(this, dragArea, event->position().toPoint())) {
    pressPosition = roundedGlobal(event);
    windowPositionAtPress = pos();
    dragActive = true;
  }
  QDialog::mousePressEvent(event);
}

void QBaseDialog::mouseMoveEvent(QMouseEvent *event) {
  if (moveEnabled && dragActive) {
    if (isMaximized()) showNormal();
    move(windowPositionAtPress + (roundedGlobal(event) - pressPosition));
  }
  QDialog::mouseMoveEvent(event);
}

void QBaseDialog::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) dragActive = false;
  QDialog::mouseReleaseEvent(event);
}

void QBaseDialog::closeEvent(QCloseEvent *event) {
  if (!systemTitleBar) emit signalClose();
  QDialog::closeEvent(event);
}

void QBaseDialog::placeOnFirstShow() {
  auto *mainWindow =
      qobject_cast<QWidget *>(qApp->property("MainWindow").value<QObject *>());
  QWidget *parent = parentWidget();
  if (mainWindow == nullptr || parent == nullptr) return;
  if (parent->window() == mainWindow) {
    QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                       mainWindow->geometry());
    placed.translate(0, kFirstShowLift);
    move(placed.topLeft());
    return;
  }
  const QRect around = parent->geometry();
  const double x = around.left() + (around.width() - width()) / 2.0;
  const double y = around.top() + (around.height() - height()) / 2.0 - kFirstShowLift;
  move(static_cast<int>(x), static_cast<int>(y));
}

void QBaseDialog::showEvent(QShowEvent *event) {
  if (firstShowPending) {
    firstShowPending = false;
    placeOnFirstShow();
  }
  if (!systemTitleBar) hideNativeTitle();
  QDialog::showEvent(event);
  makeWindowStayInCurrentSpace(winId());
}
