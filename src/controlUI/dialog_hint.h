// The program's transient notice: a dark strip of white text centred over a window (or the
// screen) that closes and deletes itself after its display time.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;

class QDialogHint : public QDialog {
 public:
  // Shows a hint and forgets it: the popup owns itself.
  static void create(const QString& text, int milliseconds, QWidget* parent, bool stayOnTop,
                     bool closeOnFocusLoss, bool activate);

  QDialogHint(const QString& text, int milliseconds, QWidget* parent, bool activate);

  void setFocusOutClose(bool close) { closeOnFocusLoss = close; }
  void setText(const QString& text);
  QLabel* label() const { return textLabel; }

 protected:
  void showEvent(QShowEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Accepts the close as it is, without going through reject().
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* textLabel;
  QString hintText;
  int displayMs;
  bool closeOnFocusLoss = false;
  bool activate;
};
