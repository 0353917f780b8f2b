// The library's styled check box with a rounded background behind its text that turns light
// blue when checked.
#pragma once

#include <QMargins>

#include "qtessella/QCheckBoxSc.h"

class QCheckBoxScWithTextBk : public QCheckBoxSc {
  Q_OBJECT

 public:
  QCheckBoxScWithTextBk(QWidget *parent, QCheckBoxSc::IconType type);

  void setTextMargin(QMargins margins);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  // The text in one line inside its margins, right of the indicator; never the current size,
  // so a resize cannot raise it.
  QSize minimumForText() const;

  QMargins textMargin{12, 12, 12, 12};
};
