// A selectable card for one USB driver type: title, an optional "recommended" badge, a
// description and a selection indicator. The owning dialog selects the cards.
#pragma once

#include <QPushButton>

class QLabel;
class QSvgLabelSc;

class QUsbDriveBtn : public QPushButton {
  Q_OBJECT

 public:
  enum DriveType { ExclusiveDriver = 0, FilterDriver = 1 };

  QUsbDriveBtn(DriveType type, bool selected, bool recommended, QWidget *parent = nullptr);

  void setSelect(bool on);
  bool isSelect() const { return selected; }
  DriveType getDriveType() const { return driveType; }
  QLabel *title() const { return titleLabel; }
  QLabel *description() const { return descLabel; }
  QLabel *recommendedBadge() const { return badgeLabel; }

 private:
  bool recommended = false;
  bool selected = false;
  DriveType driveType;
  QSvgLabelSc *indicator = nullptr;
  QLabel *titleLabel = nullptr;
  QLabel *descLabel = nullptr;
  QLabel *badgeLabel = nullptr;
};
