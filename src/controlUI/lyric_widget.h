// Shows the current lyric line; a new line slides in as the old one fades away.
#pragma once

#include <QWidget>

class QLabel;

class QLyricW : public QWidget {
  Q_OBJECT

 public:
  explicit QLyricW(QWidget *parent);

  void addLyric(const QString &line);
  QString currentLine() const;
  int linesAdded() const { return added; }

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  QLabel *labels[2] = {nullptr, nullptr};
  int current = 0;
  int added = 0;
};
