// The three round window buttons (close, minimise, zoom) that frameless windows draw in their
// top-left corner. Clicks are reported by signals; with auto action on, the buttons also act on
// their window through Qt's window calls.
#pragma once

#include <QWidget>

#include "qtessella/QImageHelper.h"

class QMacTrafficLights : public QWidget {
  Q_OBJECT

 public:
  enum ButtonMask { CloseButton = 1, MinButton = 2, FullScreenButton = 4 };

  QMacTrafficLights(QWidget *parent, int visibleMask);

  void setButtonsVisible(int mask);
  void setButtonVisible(ButtonMask button, bool visible);
  bool isIndexVisible(int index) const;
  void setButtonsEnabled(int mask);
  void setButtonEnabled(ButtonMask button, bool enabled);
  bool isIndexEnabled(int index) const;
  void setButtonSize(int size);
  int buttonSize() const { return side; }
  void setSpacing(int spacing);
  int spacing() const { return gap; }
  void setFullScreen(bool fullScreen);
  bool isFullScreenShown() const { return fullScreen; }
  void setAutoActionEnabled(bool enabled) { autoAction = enabled; }

  int visibleCount() const;
  int visualIndexFor(int index) const;
  QRect buttonRect(int index) const;
  int hitTest(const QPoint &point) const;
  // The picture cell (row, column) the button is painted with now.
  QPoint cellFor(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void signalCloseClicked();
  void signalMinClicked();
  void signalFullScreenClicked();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  void refit();
  void activate(int index);

  QImageHelper strip;
  int side = 12;
  int gap = 8;
  int visibleMask = 0;
  int enabledMask = 7;
  int pressedIndex = -1;
  bool hovered = false;
  bool fullScreen = false;
  bool autoAction = false;
};
