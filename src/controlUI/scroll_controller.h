// Slim overlay scroll bars for scroll areas: each monitored area's native vertical bar is
// switched off and a 5 px bar laid over its right edge mirrors it, shown while the pointer is
// over the area. One controller can watch several areas.
#pragma once

#include <QMap>
#include <QObject>

class QAbstractScrollArea;
class QScrollBar;

class ScrollController : public QObject {
  Q_OBJECT

 public:
  explicit ScrollController(QObject *parent);

  void addMonitorWidget(QAbstractScrollArea *area);
  void removeMonitorWidget(QAbstractScrollArea *area);
  void showRightLine(bool show) { rightLine = show; }
  void updateRange(QAbstractScrollArea *area, QScrollBar *bar, int minimum, int maximum);
  QScrollBar *overlayBar(QAbstractScrollArea *area) const { return monitored.value(area); }

  bool eventFilter(QObject *watched, QEvent *event) override;

  static QString barStyleSheet(int topMargin, const QString &handleColour);

 private slots:
  void verticalScrollValueChanged(int value);
  void verticalScrollRangeChanged(int minimum, int maximum);
  void MyVerticalScrollValueChanged(int value);

 private:
  void place(QAbstractScrollArea *area, QScrollBar *bar, QSize size) const;

  bool rightLine = true;
  QMap<QAbstractScrollArea *, QScrollBar *> monitored;
};
