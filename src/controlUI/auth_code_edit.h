// A six-character verification code typed into six square cells: each character locks its
// cell and moves on, Backspace in an empty cell steps back, a full row emits the code.
#pragma once

#include <QWidget>
#include <array>

class codeLineEdit;

class QAuthCodeEdit : public QWidget {
  Q_OBJECT

 public:
  explicit QAuthCodeEdit(QWidget *parent = nullptr);

  void clear();
  // The six cells joined in order (empty cells contribute nothing).
  QString getAuthCode() const;
  codeLineEdit *cell(int index) const { return cells.at(index); }

 signals:
  void signal_verificationCodeComplete(QString code);

 public slots:
  void slot_focusControl(const QString &text);
  void slot_back();

 private:
  // The sender's index, or -1 when the sender is not a cell.
  int senderIndex() const;
  void focusCell(int index);

  std::array<codeLineEdit *, 6> cells{};
};
