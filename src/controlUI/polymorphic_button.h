// A push button whose caption follows hover and checked state.
#pragma once

#include <QPushButton>

class QPolymorphicButton : public QPushButton {
  Q_OBJECT

 public:
  explicit QPolymorphicButton(QWidget *parent = nullptr);

  QString txtNormal() const { return normal; }
  QString txtHover() const { return hoverCaption; }
  QString txtSelected() const { return selected; }
  QString txtSelected_hover() const { return selectedHover; }
  // Takes effect at once; the other three at the next hover or check change.
  void setTxtNormal(const QString &text);
  void setTxtHover(const QString &text) { hoverCaption = text; }
  void setTxtSelected(const QString &text) { selected = text; }
  void setTxtSelected_hover(const QString &text) { selectedHover = text; }
  void updateText();

 protected:
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void checkStateSet() override;
  void nextCheckState() override;

 private:
  bool hover = false;
  QString normal;
  QString hoverCaption;
  QString selected;
  QString selectedHover;
};
