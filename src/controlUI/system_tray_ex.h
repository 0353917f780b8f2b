// The application's icon in the system tray, with a small styled menu of four commands:
// settings, feedback, about and quit. Its parent (the main window) handles every command.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QSystemTrayIcon>

#include "qtessella/QImageHelper.h"
#include "qtessella/QMenuSc.h"

class QAction;

class QSystemTrayEx : public QSystemTrayIcon {
  Q_OBJECT

 public:
  explicit QSystemTrayEx(QObject* parent);
  ~QSystemTrayEx() override;

  // 100 ms later the menu takes its size hint.
  void resizeLatter();

  QMenuSc* menu() const { return m_menu; }
  QAction* settingsAction() const { return m_settingAction; }
  QAction* feedbackAction() const { return m_feedbackAction; }
  QAction* aboutAction() const { return m_aboutAction; }
  QAction* quitAction() const { return m_quitAction; }

  // Where the menu opens: the icon's centre (the cursor's position when the icon's geometry
  // is not valid) and the menu's top-left corner inside the screen's available area.
  static QPoint menuAnchor(const QRect& iconGeometry, const QPoint& cursor);
  static QPoint menuPosition(const QPoint& anchor, const QRect& available, const QSize& menuSize);

 public slots:
  void createTrayMenu();
  void onTrayIconActivated(QSystemTrayIcon::ActivationReason reason);

 private:
  QPointer<QAction> m_aboutAction;
  QPointer<QAction> m_feedbackAction;
  QPointer<QAction> m_quitAction;
  QPointer<QAction> m_settingAction;
  QPointer<QMenuSc> m_menu;
  QImageHelper m_iconStrip;
  bool m_menuShowing = false;
};
