// The program's single-line text field: an in-field warning that replaces the text until
// the user touches the field, a read-only look, copy and cut only of text shown in clear,
// focus signals and a styled context menu with Chinese labels.
#pragma once

#include <QLineEdit>

class QMenuSc;

class QZephLineEditEx : public QLineEdit {
  Q_OBJECT

 public:
  explicit QZephLineEditEx(QWidget *parent = nullptr);

  // The message shows in the field (in clear, red) and is never returned by text().
  void setWarning(bool on, const QString &text);
  bool isWarning() const;
  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return QLineEdit::isReadOnly(); }
  // Empty while a warning is shown.
  QString text() const;

  // The styled menu the context-menu event shows: the standard entries that this field
  // takes over, relabelled, in their standard order. The caller owns it.
  QMenuSc *createStyledContextMenu();

 signals:
  void signalFocusIn();
  void signalFocusOut();

 public slots:
  void slotCopyText();
  void slotCutText();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;

 private:
  // What the field had before its warning; both come back when the warning goes.
  EchoMode savedEchoMode = Normal;
  int savedMaxLength = 32767;
};
