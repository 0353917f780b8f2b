// The information panel of a tour card: the step's title and text and the buttons skip,
// previous and next (done on the last step), or one acknowledge button for a single tip.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "controlUI/tip_wizard_widget.h"

class QLabel;
class QPushButton;

class QWizardInformationWidget : public QWidget {
  Q_OBJECT

 public:
  QWizardInformationWidget(QWidget *parent, QList<QString> titles, QList<QString> texts,
                           int pageCount, QTipWizardWidget::Type type);

  void setPage(int page);
  int currentPage() const { return page; }
  QPushButton *skipButton() const { return skip; }
  QPushButton *previousButton() const { return previous; }
  QPushButton *nextButton() const { return next; }
  QPushButton *okButton() const { return ok; }
  QLabel *titleLabel() const { return title; }
  QLabel *textLabel() const { return text; }

 signals:
  void sig_page_changed(int page);
  void sig_skip_step();

 private:
  void stepBack();
  void stepForward();

  QLabel *title = nullptr;
  QLabel *text = nullptr;
  QPushButton *skip = nullptr;
  QPushButton *previous = nullptr;
  QPushButton *next = nullptr;
  QPushButton *ok = nullptr;
  int page = 0;
  int pageCount = 0;
  QList<QString> titles;
  QList<QString> texts;
  int type = 0;
};
