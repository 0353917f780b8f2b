// A label for texts whose length varies with the interface language: it widens to its text
// up to its maximum width, wraps onto as many lines as its maximum height allows and cuts
// what still does not fit with an ellipsis.
#pragma once

#include <QLabel>

class QLabelMultipleLang : public QLabel {
 public:
  explicit QLabelMultipleLang(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
  QLabelMultipleLang(const QString &text, QWidget *parent = nullptr);

  // An empty text clears what the label shows.
  void setText(const QString &text);
  QString text() const { return fullText; }
  QString shownText() const { return QLabel::text(); }
  void updateSize();
  void setElide(bool on);
  // Each also refits (a style sheet may change the font).
  void setStyleSheet(const QString &styleSheet);
  void setMaximumSize(int width, int height);
  void setMaximumSize(const QSize &size);
  void setMaximumWidth(int width);
  void setMaximumHeight(int height);

  // Lines the full text needs at `width`, each "\n"-separated part counted on its own.
  int linesNeeded(int width) const;

 protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  bool elide = true;
  QString fullText;
};
