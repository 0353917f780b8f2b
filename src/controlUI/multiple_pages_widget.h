// A page container like a stacked widget that draws its own navigation over the pages: a
// previous-page and a next-page button, each shown while there is a page in its direction,
// and a strip of indicators near the bottom, one per page, the current one a wide pill.
#pragma once

#include <QPoint>
#include <QWidget>

class QHBoxLayout;
class QMultiplePagesWidget_tab;
class QPushButtonSc;
class QStackedLayout;

class QMultiplePagesWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
  Q_PROPERTY(int count READ count)

 public:
  explicit QMultiplePagesWidget(QWidget *parent = nullptr);

  int addWidget(QWidget *page);
  // An index below 0 or beyond the count appends.
  int insertWidget(int index, QWidget *page);
  // The page is hidden, not deleted; a widget that is not a page is ignored.
  void removeWidget(QWidget *page);

  int currentIndex() const;
  QWidget *currentWidget() const;
  int indexOf(QWidget *page) const;
  QWidget *widget(int index) const;
  int count() const;

  QPoint getBtnPrePageOffset() const { return prevOffset; }
  void setBtnPrePageOffset(const QPoint &offset) { prevOffset = offset; }
  QPoint getBtnNextPageOffset() const { return nextOffset; }
  void setBtnNextPageOffset(const QPoint &offset) { nextOffset = offset; }

  QPushButtonSc *previousPageButton() const { return prevButton; }
  QPushButtonSc *nextPageButton() const { return nextButton; }
  QWidget *tabStrip() const { return strip; }
  QMultiplePagesWidget_tab *tab(int index) const;
  int activeTab() const { return activeTabIndex; }

 signals:
  void currentChanged(int index);
  void widgetRemoved(int index);

 public slots:
  void setCurrentIndex(int index);
  void setCurrentWidget(QWidget *page);

 private slots:
  void onCurrentChanged(int index);
  void onBtnPrePageClicked();
  void onBtnNextPageClicked();
  void onTabClicked(QMultiplePagesWidget_tab *sender);

 protected:
  void resizeEvent(QResizeEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  void addTab(int index);
  void removeTab(int index);
  void layoutTabBar();
  void adjustContentLayout();
  void updatePageButtonVisibility();

  QStackedLayout *stack = nullptr;
  int activeTabIndex = -1;
  QPushButtonSc *prevButton = nullptr;
  QPushButtonSc *nextButton = nullptr;
  QPoint prevOffset{30, 0};
  QPoint nextOffset{30, 0};
  QWidget *strip = nullptr;
  QHBoxLayout *stripLayout = nullptr;
  QPoint stripOffset{0, 132};
};
