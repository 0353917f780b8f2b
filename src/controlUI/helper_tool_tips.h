// The help bubble: a frameless, translucent, always-on-top tool window 240 px wide, painted
// from a nine-slice background with an arrow at the top, holding a word-wrapped text whose
// line count sets its height. It hides itself when it loses focus.
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;

class QHelperToolTips : public QDialog {
  Q_OBJECT

 public:
  QHelperToolTips(QWidget *parent, QString text);

  void setToolTipText(const QString &text);
  QString toolTipText() const { return text; }
  void setWidth(int width, int labelWidth);
  QLabel *textLabel() const { return label; }

  // Lines a text takes in a label of `labelWidth` pixels: each part between separators counts
  // its width divided by the label width, rounded up, and at least one line.
  static int lineCount(const QString &text, const QString &separator, const QFont &font,
                       int labelWidth);
  // The label's rich text: rows `lineHeight` apart, separators turned into breaks.
  static QString bubbleText(const QString &text, const QString &separator, int lineHeight);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

 private:
  int lineHeight = 18;
  QPixmap background;
  QString text;
  QLabel *label = nullptr;
};
