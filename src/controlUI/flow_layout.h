// Places items left to right and wraps to a new line when the next item would not fit, like
// words in a paragraph.
#pragma once

#include <QLayout>
#include <QList>

class FlowLayout : public QLayout {
 public:
  FlowLayout(QWidget *parent, int margin, int hSpacing, int vSpacing);
  FlowLayout(int margin, int hSpacing, int vSpacing);
  ~FlowLayout() override;

  void addItem(QLayoutItem *item) override;
  // `index` in 0 .. count(); the next plain add appends again.
  void insertWidget(int index, QWidget *widget);
  int horizontalSpacing() const { return hSpacing; }
  int verticalSpacing() const { return vSpacing; }
  void setHorizontalSpacing(int spacing);
  void setVerticalSpacing(int spacing);
  using QLayout::setSpacing;
  void setSpacing(int horizontal, int vertical);

  Qt::Orientations expandingDirections() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect &rect) override;
  QLayoutItem *itemAt(int index) const override;
  QLayoutItem *takeAt(int index) override;
  int count() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 private:
  int doLayout(const QRect &rect, bool move) const;

  QList<QLayoutItem *> items;
  int hSpacing;
  int vSpacing;
  int pendingIndex = -1;
};
