// A thin scroll bar floating over the edge of a scroll area: it mirrors the area's own (hidden)
// bar, shows itself only when there is something to scroll and can fade in and out.
#pragma once

#include <QScrollBar>

#include "qtessella/qtessella_export.h"

class QGraphicsOpacityEffect;
class QTimer;

class QTESSELLA_EXPORT QSuspendedScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  QSuspendedScrollBar(Qt::Orientation orientation, bool autoHide, QWidget *anchor,
                      QWidget *parent, QScrollBar *source);

  void setAnchorMargin(int left, int top, int right, int bottom);
  void resetGeometry();

  double opacity() const;

 signals:
  void signal_parent_resize(const QSize &sz);

 public slots:
  void slot_time_out();
  void slot_auto_hide();
  void slot_scroll_show();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void startFade(double step, int delay);

  int anchorMargins[4] = {0, 0, 0, 0};
  QScrollBar *sourceBar = nullptr;
  QTimer *fadeTimer = nullptr;
  QTimer *hideTimer = nullptr;
  double fadeStep = 0;
  int thickness = 5;
  int hideDelay = 0;
  QWidget *anchorWidget = nullptr;
  QGraphicsOpacityEffect *opacityEffect = nullptr;
};
