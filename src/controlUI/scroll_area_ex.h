// A scroll area that leaves the mouse wheel to its parent unless asked to scroll itself, so an
// enclosing scroll area keeps scrolling while the pointer is over this one.
#pragma once

#include <QScrollArea>

class QScrollAreaEx : public QScrollArea {
  Q_OBJECT

 public:
  explicit QScrollAreaEx(QWidget *parent);

  void setEnableWheel(bool enable) { enableWheel = enable; }

 protected:
  void wheelEvent(QWheelEvent *event) override;

 private:
  bool enableWheel = false;
};
