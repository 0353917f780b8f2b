// A plain text tab that underlines itself when checked.
#pragma once

#include <QPushButton>

#include "qtessella/QProxyStyleBaseButton.h"

class QTabButton : public QPushButton {
  Q_OBJECT

 public:
  class QTabButtonStyle : public QProxyStyleBaseButton {
   public:
    void paintButton(QPainter *painter, const QButtonStatus &status,
                     const QStyleOptionButton *button, const QStyleOption *option,
                     const QWidget *widget) const override;
    bool elide = true;
  };

  explicit QTabButton(QWidget *parent);
  ~QTabButton() override;

  void setElide(bool on);

 private:
  QTabButtonStyle *style = nullptr;
};
