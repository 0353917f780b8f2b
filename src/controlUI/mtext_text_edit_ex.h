// A fixed-size multi-line text edit with a character limit and a live counter, "used/limit",
// in its lower right corner.
#pragma once

#include <QTextEdit>

class QLabel;

class QMtextTextEditEx : public QTextEdit {
  Q_OBJECT

 public:
  explicit QMtextTextEditEx(int maxLength, QWidget* parent = nullptr);

  int maxLength() const { return m_maxLength; }
  // Takes effect at the next change of the text.
  void setMaxLength(int maxLength) { m_maxLength = maxLength; }
  QLabel* counterLabel() const { return m_counter; }

 private:
  void limitText();

  int m_maxLength;
  QLabel* m_counter;
};
