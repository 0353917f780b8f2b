// One animated lyric line: it rises from below into the middle of the lyric strip, and
// later rises out at the top and parks again, free for the next line.
#pragma once

#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

class QLyricLabel : public QLabel {
  Q_OBJECT

 public:
  explicit QLyricLabel(QWidget *parent = nullptr);

  void add(const QString &text);
  void remove();
  // Hidden at the initial point, empty and free.
  void gotoInitiaPoint();
  // Used by the next gotoInitiaPoint(); the line does not move now.
  void setInitialPoint(const QPoint &point) { initialPoint = point; }
  bool isAwait() const { return await; }
  bool isEntering() const { return entering.state() == QAbstractAnimation::Running; }
  bool isLeaving() const { return leaving.state() == QAbstractAnimation::Running; }

 signals:
  void signal_removeAnimationOver();

 private:
  QPropertyAnimation *enterOpacity = nullptr;
  QPropertyAnimation *enterPos = nullptr;
  QParallelAnimationGroup entering;
  QPropertyAnimation *leaveOpacity = nullptr;
  QPropertyAnimation *leavePos = nullptr;
  QParallelAnimationGroup leaving;
  QPoint initialPoint{0, 60};
  bool await = true;
};
