// An on/off switch drawn by itself: a pill track with a round knob that slides across in
// 200 ms, and an optional label left of the track. Its looks are properties.
#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class QSwitchButton : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ getText WRITE setText)
  Q_PROPERTY(QColor bgColorHover READ getBgColorHover WRITE setBgColorHover)
  Q_PROPERTY(QColor buttonGgColorOff READ getButtonBgColorOff WRITE setButtonBgColorOff)
  Q_PROPERTY(QColor buttonGgColorOn READ getButtonBgColorOn WRITE setButtonBgColorOn)
  Q_PROPERTY(QColor sliderColorOff READ getSliderColorOff WRITE setSliderColorOff)
  Q_PROPERTY(QColor sliderColorOn READ getSliderColorOn WRITE setSliderColorOn)
  Q_PROPERTY(int buttonPadding READ getButtonPadding WRITE setButtonPadding)
  Q_PROPERTY(int buttonWidth READ getButtonWidth WRITE setButtonWidth)
  Q_PROPERTY(int buttonHeight READ getButtonHeight WRITE setButtonHeight)
  Q_PROPERTY(int spacing READ getSpacing WRITE setSpacing)

 public:
  explicit QSwitchButton(QWidget *parent = nullptr);

  bool isChecked() const { return checked; }
  void doSwitchAnimation();
  void setHover(bool on);
  bool isHover() const { return hover; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Setters store only; the geometry follows at the next polish or resize.
  QString getText() const { return text; }
  void setText(const QString &value);
  QColor getBgColorHover() const { return bgColorHover; }
  void setBgColorHover(const QColor &value);
  QColor getButtonBgColorOff() const { return trackOff; }
  void setButtonBgColorOff(const QColor &value);
  QColor getButtonBgColorOn() const { return trackOn; }
  void setButtonBgColorOn(const QColor &value);
  QColor getSliderColorOff() const { return knobOff; }
  void setSliderColorOff(const QColor &value);
  QColor getSliderColorOn() const { return knobOn; }
  void setSliderColorOn(const QColor &value);
  int getButtonPadding() const { return padding; }
  void setButtonPadding(int value);
  int getButtonWidth() const { return buttonWidth; }
  void setButtonWidth(int value);
  int getButtonHeight() const { return buttonHeight; }
  void setButtonHeight(int value);
  int getSpacing() const { return spacing; }
  void setSpacing(int value);

  QRect textArea() const { return textRect; }
  QRect trackArea() const { return trackRect; }
  // The knob where it is painted now (its left edge follows the slide).
  QRect knobArea() const;
  const QVariantAnimation &slide() const { return animation; }

 signals:
  void clicked(bool checked);
  void toggled(bool checked);

 public slots:
  void setChecked(bool on);
  void onSliderPositionChange();

 protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

 private:
  void calcGeometry();
  QSize textSize() const;

  bool pressed = false;
  bool checked = false;
  bool hover = false;
  QVariantAnimation animation;
  QString text;
  QColor bgColorHover;
  QColor trackOff{100, 100, 100};
  QColor trackOn{100, 190, 99};
  QColor knobOff{150, 150, 150};
  QColor knobOn{240, 240, 240};
  int padding = 2;
  int buttonWidth = 60;
  int buttonHeight = 24;
  int spacing = 4;
  QRect textRect;
  QRect trackRect;
  QRect knobRect;
};
