#include "controlUI/system_tray_ex.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "config/lang_mgr.h"
#include "qtessella/QMenuSc.h"

namespace {

constexpr char kTrayIcon[] = ":/Img/res/image_logo_20x20.svg";
constexpr char kIconStrip[] = ":/Img/res/icon_more_menu_20x20.svg";
constexpr int kStripRows = 9;
constexpr int kStripColumns = 4;
constexpr int kResizeDelayMs = 100;

}  // namespace

QSystemTrayEx::QSystemTrayEx(QObject* parent) : QSystemTrayIcon(parent) {
  setIcon(QIcon(QString::fromLatin1(kTrayIcon)));
  setToolTip(CLangMgr::getToolsName());
  createTrayMenu();
}

// The menu belongs to the main window, which deletes it.
QSystemTrayEx::~QSystemTrayEx() = default;

void QSystemTrayEx::createTrayMenu() {
  if (m_menuShowing) return;
  QObject* window = parent();
  disconnect(this, SIGNAL(activated(QSystemTrayIcon::ActivationReason)), window,
             SLOT(slotTrayIconActivated(QSystemTrayIcon::ActivationReason)));
  connect(this, SIGNAL(activated(QSystemTrayIcon::ActivationReason)), window,
          SLOT(slotTrayIconActivated(QSystemTrayIcon::ActivationReason)));

  m_iconStrip.load(QString::fromLatin1(kIconStrip), kStripRows, kStripColumns);
  if (m_menu != nullptr) {
    setContextMenu(nullptr);
    delete m_menu.data();
  }
  m_menu = new QMenuSc(qobject_cast<QWidget*>(window));
  m_menu->setProperty("traymenu", true);
  m_menu->setOffeset(QPoint(0, 60));
  m_menu->setIconSize(20);
  m_menu->setTextMargins(QMargins(40, 0, 10, 0));
  m_menu->setIconPos(QPoint(16, 0));
  m_menu->setColor(QColor(QStringLiteral("#E1F0FF")), QColor(QStringLiteral("#FFFFFF")),
                   QColor(QStringLiteral("#006FFF")), QColor(QStringLiteral("#485566")));
  m_menu->setStyleSheet(QStringLiteral("font-size: 14px;"));
  m_menu->setItemHeight(36);

  const auto entry = [this](int row, const QString& text) {
    return m_menu->addAction(QIcon(new QIconEngineSc(&m_iconStrip, row, 0)), text);
  };
  m_settingAction = entry(0, tr("设置"));
  m_feedbackAction = entry(1, tr("意见反馈"));
  m_aboutAction = entry(3, tr("关于"));
  m_quitAction = entry(5, tr("退出投屏"));

  // Queued, so each command runs after the menu has closed.
  connect(m_settingAction, SIGNAL(triggered()), window, SLOT(slotShowSettingDialog()), Qt::QueuedConnection);
  connect(m_feedbackAction, SIGNAL(triggered(bool)), window, SLOT(slotFeedBack()), Qt::QueuedConnection);
  connect(m_aboutAction, SIGNAL(triggered()), window, SLOT(slotAbout()), Qt::QueuedConnection);
  connect(m_quitAction, SIGNAL(triggered()), window, SLOT(slotQuitApp()), Qt::QueuedConnection);
  setContextMenu(m_menu);
}

QPoint QSystemTrayEx::menuAnchor(const QRect& iconGeometry, const QPoint& cursor) {
  QRect icon = iconGeometry;
  if (!icon.isValid()) icon = QRect(cursor, cursor);
  return {(icon.left() + icon.right()) / 2, (icon.top() + icon.bottom()) / 2};
}

QPoint QSystemTrayEx::menuPosition(const QPoint& anchor, const QRect& available, const QSize& menuSize) {
  const int width = menuSize.width();
  const int height = menuSize.height();
  const int x = anchor.x() + width > available.right() ? available.right() - width
                                                        : qMax(anchor.x(), available.left());
  int y = anchor.y();
  if (anchor.y() - height >= available.top()) {
    y = anchor.y() - height;
  } else if (anchor.y() + height > available.bottom()) {
    y = available.top();
  }
  return {x, y};
}

void QSystemTrayEx::onTrayIconActivated(QSystemTrayIcon::ActivationReason reason) {
  if (reason != QSystemTrayIcon::Context || m_menu == nullptr || m_menuShowing) return;
  m_menuShowing = true;
  const QPoint anchor = menuAnchor(geometry(), QCursor::pos());
  QScreen* screen = QGuiApplication::screenAt(anchor);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
  m_menu->exec(menuPosition(anchor, available, m_menu->sizeHint()));
  m_menuShowing = false;
}

void QSystemTrayEx::resizeLatter() {
  QTimer::singleShot(kResizeDelayMs, this, [this] {
    if (m_menu != nullptr) m_menu->resize(m_menu->sizeHint());
  });
}
