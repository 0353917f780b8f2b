// A tour panel that shows whole page widgets, one per step, instead of a title and a text,
// with the skip, previous and next buttons under them.
#pragma once

#include <QWidget>

class QPushButton;
class QStackedWidget;

class QWizardCommonInfoWidget : public QWidget {
  Q_OBJECT

 public:
  QWizardCommonInfoWidget(QWidget *parent, int pageCount, int);

  void setPage(int page);
  int currentPage() const { return page; }
  // The owner puts one widget per step here, then calls setPage.
  QStackedWidget *pageStack() const { return stack; }
  QWidget *bottomBar() const { return bar; }
  QPushButton *skipButton() const { return skip; }
  QPushButton *previousButton() const { return previous; }
  QPushButton *nextButton() const { return next; }

 signals:
  void sig_page_changed(int page);
  void sig_skip_step();

 private:
  void stepBack();
  void stepForward();

  QStackedWidget *stack = nullptr;
  QWidget *bar = nullptr;
  QPushButton *skip = nullptr;
  QPushButton *previous = nullptr;
  QPushButton *next = nullptr;
  int page = 0;
  int pageCount = 0;
};
