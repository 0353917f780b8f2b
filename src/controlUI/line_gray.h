// A frame filled with one colour: a separator line when one side is 1 pixel.
#pragma once

#include <QColor>
#include <QFrame>

class QLineGray : public QFrame {
 public:
  explicit QLineGray(const QColor &colour, QWidget *parent = nullptr);
};
