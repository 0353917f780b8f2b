// A second help bubble, sized from its own double-resolution background picture, with an
// optional orange warning line under the text; it reports every hide.
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;

class CHelperToolTips2 : public QDialog {
  Q_OBJECT

 public:
  CHelperToolTips2(const QString &backgroundPath, const QString &text, QWidget *parent,
                   const QString &warningText);

  void setHtml(QString html, int textHeight);
  QLabel *textLabel() const { return label; }
  QLabel *warningLabel() const { return warning; }

 signals:
  void signalHide();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void hideEvent(QHideEvent *event) override;

 private:
  QPixmap background;
  int lineHeight = 16;
  QLabel *label = nullptr;
  QLabel *warning = nullptr;
};
