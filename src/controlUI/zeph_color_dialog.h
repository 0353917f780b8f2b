// The toolkit's own colour picker dressed in the program's look: frameless with rounded white
// corners, a title bar with the drawn close button, flat buttons and Chinese texts; dragged by
// its title.
#pragma once

#include <QColorDialog>
#include <QPoint>

class QLabel;
class QMacTrafficLights;

class QZephColorDialog : public QColorDialog {
  Q_OBJECT

 public:
  QZephColorDialog(const QColor &initial, QWidget *parent);

  QWidget *titleBar() const { return titleBarWidget; }
  QLabel *titleLabel() const { return title; }
  QMacTrafficLights *windowButtons() const { return buttons; }

 protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;

 private:
  void nameChildren();

  QWidget *titleBarWidget = nullptr;
  QLabel *title = nullptr;
  QMacTrafficLights *buttons = nullptr;
  int dragging = 0;
  QPoint dragOffset;
};
