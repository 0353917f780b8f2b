#include "controlUI/audio_spectrum_bar.h"

#include <QHBoxLayout>

#include "controlUI/spectrum_item.h"

QAudioSpectrumBar::QAudioSpectrumBar(QWidget *parent)
    : QWidget(parent), itemWidth(width() / 60.0) {
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < static_cast<int>(itemCount); ++i) {
    auto *item = new QSpectrumItem(itemHeight, this);
    item->setIndex(i);
    item->setFixedWidth(static_cast<int>(itemWidth));
    item->setFixedHeight(static_cast<int>(itemHeight));
    layout->addWidget(item, 0, Qt::AlignBottom);
    items.append(item);
  }
}

void QAudioSpectrumBar::sizeChanged(QSize size) {
  setFixedWidth(size.width());
  itemWidth = size.width() / itemCount;
  for (QSpectrumItem *item : std::as_const(items)) item->setFixedWidth(static_cast<int>(itemWidth));
}

void QAudioSpectrumBar::setSpectrumData(int count, int index, double value) {
  for (QSpectrumItem *item : std::as_const(items)) {
    if (item->getIndex() >= count) {
      item->setSpectrumValueChanged(0.0);
    } else if (item->getIndex() == index) {
      item->setSpectrumValueChanged(value);
    }
  }
}
