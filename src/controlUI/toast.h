// A transient message bubble that slides up and fades in at the bottom centre of a host
// widget, stays for a while, then slides back down while fading out and deletes itself.
#pragma once

#include <QPoint>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QParallelAnimationGroup;
class QPropertyAnimation;

class Toast : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSlideDistance = 42;
  static constexpr int kAnimationMs = 300;
  static constexpr int kDefaultShowMs = 2000;

  explicit Toast(QWidget* parent);

  void setTip(const QString& text);
  void setOffset(const QPoint& offset) { m_offset = offset; }
  void addWidget(QWidget* widget, bool front);
  void showAnimation(QWidget* parent, int ms);
  void calcPositionInfo(QWidget* parent);

  QPoint startPosition() const { return m_startPos; }
  QPoint endPosition() const { return m_endPos; }
  QLabel* textLabel() const { return m_text; }
  QParallelAnimationGroup* animationGroup() const { return m_group; }

  // A toast that deletes itself when closed and stays on top.
  static Toast* createToast(QWidget* parent);
  // Shows `text` over `parent` (the main window when null), with `extra` after the text.
  static Toast* showTip(const QString& text, QWidget* parent = nullptr, QWidget* extra = nullptr,
                        int ms = kDefaultShowMs);

 public slots:
  void onTmAutoCloseTimeout();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPropertyAnimation* m_opacity;
  QPropertyAnimation* m_position;
  QParallelAnimationGroup* m_group;
  QPoint m_startPos;
  QPoint m_endPos;
  QPoint m_offset;
  QHBoxLayout* m_panelLayout;
  QLabel* m_text;
};
