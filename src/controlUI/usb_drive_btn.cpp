#include "controlUI/usb_drive_btn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "qtessella/QSvgLabelSc.h"

QUsbDriveBtn::QUsbDriveBtn(DriveType type, bool isSelected, bool isRecommended, QWidget *parent)
    : QPushButton(parent), recommended(isRecommended), driveType(type) {
  const bool filter = type == FilterDriver;
  setObjectName(QStringLiteral("UsbDriveBtn"));
  setFixedSize(416, filter ? 76 : 94);

  titleLabel = new QLabel(filter ? tr("libusb过滤层驱动") : tr("libusb独占驱动"), this);
  titleLabel->setFixedHeight(21);
  badgeLabel = new QLabel(tr("推荐"), this);
  badgeLabel->setFixedSize(40, 20);
  badgeLabel->setAlignment(Qt::AlignCenter);
  badgeLabel->setStyleSheet(QStringLiteral(
      "QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #FF9334, stop:1 "
      "#FF4154); border-radius: 4px; opacity: 1; border: 1px solid #FF9334; "
      "color:#FFFFFF;font-size: 12px;}"));
  badgeLabel->setVisible(recommended);
  indicator = new QSvgLabelSc(this);
  indicator->setFixedSize(36, 26);

  auto *top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  top->addWidget(titleLabel, 0, Qt::AlignBottom | Qt::AlignLeft);
  top->addSpacing(6);
  top->addWidget(badgeLabel, 0, Qt::AlignBottom | Qt::AlignLeft);
  top->addStretch();
  top->addWidget(indicator, 0, Qt::AlignTop | Qt::AlignRight);

  descLabel = new QLabel(this);
  descLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  if (filter) {
    descLabel->setFixedHeight(18);
    descLabel->setText(tr("兼容性强，安装驱动后即可使用USB有线投屏"));
  } else {
    descLabel->setFixedHeight(36);
    descLabel->setText(
        tr("兼容性一般，安装后使用Zephy助手需先卸载投屏驱动或在Zephy\n助手内修复驱动"));
  }

  auto *main = new QVBoxLayout(this);
  main->setContentsMargins(16, 0, 0, 0);
  main->setSpacing(0);
  main->addLayout(top, 1);
  main->addSpacing(8);
  main->addWidget(descLabel);
  main->addSpacing(15);
  setSelect(isSelected);
}

void QUsbDriveBtn::setSelect(bool on) {
  struct Look {
    const char *card;
    const char *title;
    const char *description;
    const char *indicator;
  };
  static constexpr Look kSelected{
      "#UsbDriveBtn {background: #FFFFFF; border-radius: 4px; opacity: 1; border: 2px solid "
      "#2D73FF; }",
      "font-size: 16px;color: #2D73FF;font-weight: bold;line-height: 19px;",
      "font-size: 14px;color: #212429;font-weight: 400;", ":/Img/res/driveSelect.svg"};
  static constexpr Look kUnselected{
      "#UsbDriveBtn {background: #FFFFFF; border-radius: 4px;  opacity: 1; border: 1px solid "
      "#C3C8D5;}",
      "font-size: 16px;color: #212429;font-weight: bold;line-height: 19px;",
      "font-size: 14px;color: #898E97;font-weight: 400;", ":/Img/res/driveUnselect.svg"};
  selected = on;
  const Look &look = on ? kSelected : kUnselected;
  setStyleSheet(QString::fromLatin1(look.card));
  titleLabel->setStyleSheet(QString::fromLatin1(look.title));
  descLabel->setStyleSheet(QString::fromLatin1(look.description));
  indicator->setSvg(QString::fromLatin1(look.indicator), 1, 1, 0, 0);
}
