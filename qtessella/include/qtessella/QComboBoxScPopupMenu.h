// The styled combo box's popup: a translucent top-level window with a soft shadow around a
// white panel, holding one list widget that paints every row and reports the released row.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include "qtessella/qtessella_export.h"

class QComboBoxSc;
class QEventLoop;
class QScrollArea;
class QSuspendedScrollBar;

class QTESSELLA_EXPORT QComboBoxScPopupList : public QWidget {
  Q_OBJECT

 public:
  enum ListMouseState { ListNormal = 0, ListHover = 1, ListPressed = 2, ListSelected = 3 };

  explicit QComboBoxScPopupList(QWidget *parent = nullptr);

  QString itemText(int row) const;
  int rowCount() const { return int(texts.size()); }

  int selectedRow = -1;
  int scrollOffset = 0;
  QRect viewRect;
  QStringList texts;
  QList<QIcon> icons;
  QComboBoxSc *comboBox = nullptr;
  int itemHeight = 30;
  int iconSize = 16;
  int mouseState = ListNormal;
  int hoverRow = -1;
  bool hasIcon = false;

 signals:
  void signalSelected(int nRow);

 protected:
  // Draws one row itself and returns true, or returns false to keep the default drawing.
  virtual bool paintItem(QPainter *painter, const QRect &rect, int row, ListMouseState state,
                         const QIcon &icon, const QString &text);

  bool event(QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  QRect rowRect(int row) const;
};

class QTESSELLA_EXPORT QComboBoxScPopupMenu : public QWidget {
  Q_OBJECT

 public:
  QComboBoxScPopupMenu(QWidget *parent, QComboBoxScPopupList *list);
  ~QComboBoxScPopupMenu() override;

  // Shows the popup modally and returns the chosen row, or -1 when it was dismissed.
  int exec();
  void clean();
  void addItem(const QString &text, const QIcon &icon);
  QString itemText(int row) const;
  void setRadius(int x, int y);
  void setCombobox(QComboBoxSc *comboBox);
  void setCurrentRow(int row);
  void setItemHeight(int height);

  QComboBoxScPopupList *popupList() const { return list; }
  QScrollArea *area() const { return scrollArea; }
  QSuspendedScrollBar *suspendedBar() const { return scrollBar; }
  int shadowMargin() const { return shadowMargins[0]; }

 signals:
  void signalSelected(int nRow);

 public slots:
  void slot_quit_eventloop(int nRow);

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  void fitList();

  QPixmap shadowPixmap;
  int shadowMargins[4] = {30, 30, 30, 30};
  QScrollArea *scrollArea = nullptr;
  QComboBoxScPopupList *list = nullptr;
  QSuspendedScrollBar *scrollBar = nullptr;
  bool closing = false;
  int result = -1;
  QEventLoop *eventLoop = nullptr;
  int panelRadius[2] = {0, 0};
};
