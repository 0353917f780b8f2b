// The row of 60 spectrum bars along the bottom of the audio-only view.
#pragma once

#include <QList>
#include <QWidget>

class QSpectrumItem;

class QAudioSpectrumBar : public QWidget {
 public:
  explicit QAudioSpectrumBar(QWidget *parent);

  void sizeChanged(QSize size);
  void setSpectrumData(int count, int index, double value);
  const QList<QSpectrumItem *> &bars() const { return items; }

 private:
  double itemWidth;
  double itemHeight = 160.0;
  double itemCount = 60.0;
  QList<QSpectrumItem *> items;
};
