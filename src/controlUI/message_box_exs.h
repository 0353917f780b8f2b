// The program's message box: a modal question with a title, a text, an optional check box and
// up to three buttons, answered by one packed result word.
//
// Option words: `style` bits 0-7 choose the body (1: 420 x 184), bits 28-31 the title icon;
// `codes` bytes 0-2 are the codes of buttons 1-3 (0 hides the button), bits 28-31 show the
// check box (1: ticked at first, other non-zero values: unticked). Result: the code of the
// pressed button, or 4 when the box closed without one; with a check box that was clicked,
// OR 0x10000000 when ticked or 0x20000000 when not (its initial nibble while never clicked).
#pragma once

#include <QString>

#include "qtessella/QShadowWindow.h"

class QCheckBox;

class QMessageBoxExs : public QBaseDialog {
  Q_OBJECT

 public:
  static constexpr unsigned kClosedWithoutButton = 4;
  static constexpr unsigned kChecked = 0x10000000;
  static constexpr unsigned kUnchecked = 0x20000000;

  QMessageBoxExs(QWidget *parent, const QString &text, const QString &title,
                 const QString &checkBoxText, unsigned style, unsigned codes,
                 const QString &button1, const QString &button2, const QString &button3);

  // Shows the box modally and returns its result word when it closes.
  static unsigned create(QWidget *parent, const QString &text, const QString &title,
                         unsigned style, unsigned codes, const QString &button1,
                         const QString &button2, const QString &button3, int countDown,
                         bool centerOnParent);
  static unsigned create(QWidget *parent, const QString &text, const QString &title,
                         const QString &checkBoxText, unsigned style, unsigned codes,
                         const QString &button1, const QString &button2,
                         const QString &button3, int countDown, bool centerOnParent);

  unsigned result() const { return resultWord; }
  QString title() const { return titleText; }
  QString text() const { return messageText; }

 private:
  void finishWithCode(unsigned code);

  QString titleText;
  QString messageText;
  QCheckBox *checkBox = nullptr;
  unsigned checkNibble = 0;
  unsigned resultWord = 0;
};
