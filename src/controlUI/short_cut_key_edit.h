// A read-only field that records a keyboard shortcut by being pressed: each accepted
// combination (Shift, Control or Alt with a digit, letter or F1-F12) replaces the last.
#pragma once

#include <QKeySequence>
#include <QLineEdit>

class QShortCutKeyEditValidator;

class QShortCutKeyEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit QShortCutKeyEdit(QWidget *parent = nullptr);

  // The shown text, spaces removed, read as native text.
  QKeySequence keySequence() const;
  void setKeySequence(const QKeySequence &seq, bool validate);
  bool validateKeySequence(const QKeySequence &seq);
  // Shows `seq` without storing it.
  void setKeySequenceText(const QKeySequence &seq);
  // Not owned.
  const QShortCutKeyEditValidator *validator() const { return keyValidator; }
  void setKeyValidator(const QShortCutKeyEditValidator *validator);
  QKeySequence storedSequence() const { return sequence; }

  // The readable form: native text with every "+" written " + ".
  static QString displayText(const QKeySequence &seq);

 signals:
  void clicked();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;

 private:
  void record(const QKeySequence &seq);

  const QShortCutKeyEditValidator *keyValidator = nullptr;
  QKeySequence sequence;
};
