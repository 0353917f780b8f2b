// A connection-mode tab: icon and caption, a blue gradient pill with a glow when selected,
// and an optional flag badge that floats above its top-right corner in the parent widget.
#pragma once

#include <QPointer>

#include "controlUI/base_button.h"
#include "qtessella/QImageHelper.h"
#include "qtessella/QSvgLabelSc.h"

class QGraphicsDropShadowEffect;

class QTabControlBtn : public controlui::QBaseButton {
  Q_OBJECT

 public:
  enum BtnType {
    IosWireless = 0,
    Wireless = 1,
    Wired = 2,
    Dlna = 3,
    ScreenShare = 4,
    CastToTv = 5,
  };

  QTabControlBtn(BtnType type, QWidget *parent);
  ~QTabControlBtn() override;

  // Placed only while the tab is visible; a hidden tab places it at its next show.
  void setFlag(bool on);
  bool getFlag() const { return flag; }
  BtnType getType() const { return type; }
  // The glow follows at once; the background at the next repaint.
  void setSelect(bool on);
  bool isSelect() const { return selected; }
  void change_updata();

  QSvgLabelSc *flagBadge() const { return badge.data(); }
  bool glowEnabled() const;

 protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

 private:
  bool flag = false;
  QGraphicsDropShadowEffect *shadowEffect = nullptr;
  BtnType type;
  QImageHelper image;
  QPointer<QSvgLabelSc> badge;  // lives in the parent widget, not in the tab
  bool selected = false;
};
