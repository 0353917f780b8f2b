// A one-line label that cuts its text with an ellipsis at the right when it is wider than the
// label may be, and shows the full text as its tool tip.
#pragma once

#include <QLabel>

class QLabelElide : public QLabel {
 public:
  explicit QLabelElide(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

  void setText(const QString &text);
  // The full text, never the shortened one.
  QString text() const { return fullText; }
  QString shownText() const { return QLabel::text(); }
  void setElide(bool on);
  void updateElideText(int width);

  // Each limit change refits the text.
  void setMinimumSize(const QSize &size);
  void setMinimumSize(int width, int height);
  void setMaximumSize(const QSize &size);
  void setMaximumSize(int width, int height);
  void setMinimumWidth(int width);
  void setMinimumHeight(int height);
  void setMaximumWidth(int width);
  void setMaximumHeight(int height);

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  bool elide = true;
  QString fullText;
};
