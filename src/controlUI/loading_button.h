// A self-drawn button that can switch into a loading state, in which a spinning icon shows
// beside its text (or alone, centred, without text).
#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

#include "qtessella/QImageHelper.h"

class QLoadingButton : public QWidget {
  Q_OBJECT

 public:
  explicit QLoadingButton(QWidget *parent = nullptr);
  QLoadingButton(const QString &text, QWidget *parent = nullptr);

  QString text() const { return label; }
  void setText(const QString &text);
  void setLoadingIcon(const QString &path, const QSize &size);
  bool isLoading() const { return loading; }
  void setLoading(bool on);

  QColor getBgColorNormal() const { return bgNormal; }
  QColor getBgColorHover() const { return bgHover; }
  QColor getBgColorPressed() const { return bgPressed; }
  QColor getBgColorDisabled() const { return bgDisabled; }
  void setBgColorNormal(const QColor &color);
  void setBgColorHover(const QColor &color);
  void setBgColorPressed(const QColor &color);
  void setBgColorDisabled(const QColor &color);
  void setBgColors(const QColor &normal, const QColor &hover, const QColor &pressed,
                   const QColor &disabled);

  bool isPressed() const { return pressed; }
  bool isHover() const { return hover; }
  void setPressed(bool on);
  void setHover(bool on);

  // The layout pass's results, in button coordinates.
  QRect textArea() const { return textRect; }
  QRect iconArea() const;
  bool isSpinning() const { return spin.state() == QAbstractAnimation::Running; }

 signals:
  void clicked();

 public slots:
  void onAnimationValueChanged();

 protected:
  bool event(QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

 private:
  void calcGeometry();
  void repaintWhenVisible();

  bool pressed = false;
  bool hover = false;
  bool loading = false;
  int radius = 4;
  int spacing = 6;
  QColor bgNormal;
  QColor bgHover;
  QColor bgPressed;
  QColor bgDisabled;
  QRect textRect;
  QPointF iconCenter;
  QRect iconRect{0, 0, 0, 0};  // relative to iconCenter after a layout pass
  QString label;
  QImageHelper icon;
  QVariantAnimation spin;
};
