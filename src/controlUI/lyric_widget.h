// The lyric strip of the audio-only view, 90 pixels high: each new line rises from below into
// the middle while the previous one rises out at the top. Six lines are reused from a pool.
#pragma once

#include <QList>
#include <QWidget>
#include <array>

class QLyricLabel;

class QLyricW : public QWidget {
  Q_OBJECT

 public:
  explicit QLyricW(QWidget *parent = nullptr);

  // A line that repeats the current one does not scroll; a line that arrives while no line
  // is free is dropped.
  void addLyric(const QString &text);
  // The first free line, taken out of the pool; none when the pool is empty.
  QLyricLabel *getLyricLab();

  QString currentLine() const;
  QLyricLabel *currentLabel() const { return current; }
  const QList<QLyricLabel *> &freeLines() const { return pool; }
  const std::array<QLyricLabel *, 6> &lines() const { return labels; }

 public slots:
  void onRemoveAnimationOver();

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  std::array<QLyricLabel *, 6> labels{};
  QLyricLabel *current = nullptr;
  QList<QLyricLabel *> pool;
};
