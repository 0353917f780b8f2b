// The busy overlay laid over a window while the program waits: a dark rounded box in the
// middle with a spinner, a message, an optional close button and an optional count-down that
// closes it.
#pragma once

#include <QTimer>

#include "controlUI/mask_base.h"

class QImageButton;
class QLabel;
class QRotateCtrlSc;
class QSpacerItem;

class QLoadDialog : public QMaskBase {
  Q_OBJECT

 public:
  // Close codes of sig_close.
  static constexpr int kClosedByButton = 0;
  static constexpr int kCountdownExpired = 1;

  QLoadDialog(QString text, QWidget *parent);

  void setText(const QString &text);
  void setCloseEnabled(bool enabled);
  void setTimerStart(int intervalMs, int count, const QString &textTemplate);
  void setTopSpacing(int spacing);
  void setMidSpacing(int spacing);
  void setContentFixedSize(int width, int height);
  void closeDlg(int code);

  QLabel *messageLabel() const { return label; }
  QImageButton *closeButton() const { return closeBtn; }
  QRotateCtrlSc *spinner() const { return rotate; }
  QWidget *loadBox() const { return box; }
  bool isCounting() const { return timer.isActive(); }

 signals:
  void sig_close(int code);

 protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  void countdownStep();
  void placeCloseButton();

  QString text;
  int count = 0;
  QTimer timer;
  QWidget *box = nullptr;
  QRotateCtrlSc *rotate = nullptr;
  QLabel *label = nullptr;
  QImageButton *closeBtn = nullptr;
  QSpacerItem *topSpacer = nullptr;
  QSpacerItem *midSpacer = nullptr;
};
