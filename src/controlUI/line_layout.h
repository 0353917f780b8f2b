// Stacks items top to bottom, one per line, optionally giving every line one height and
// stretching or centring each item across the width.
#pragma once

#include <QLayout>
#include <QList>

class LineLayout : public QLayout {
 public:
  LineLayout(int spacing, int itemHeight, bool fillWidth, bool centre);
  ~LineLayout() override;

  void addItem(QLayoutItem *item) override;
  // `index` in 0 .. count().
  void insertWidget(int index, QWidget *widget);
  int getVerticalSpacing() const { return lineSpacing; }
  void setVerticalSpacing(int spacing);

  QSize minimumSize() const override;
  void setGeometry(const QRect &rect) override;
  QLayoutItem *itemAt(int index) const override;
  QLayoutItem *takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 private:
  // Places the items in `rect` (or only measures); returns the height used from rect's top.
  int doLayout(const QRect &rect, bool move) const;

  QList<QLayoutItem *> items;
  int lineSpacing;
  int itemHeight;
  bool fillWidth;
  bool centreNarrow;
};
