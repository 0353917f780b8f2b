#include "controlUI/feeback_btn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

FeebackBtn::FeebackBtn(QWidget *parent, const QColor &colour) : QFrame(parent) {
  const QString name = colour.name(QColor::HexRgb);
  label = new QLabel(tr("反馈QQ群："), this);
  label->setFixedHeight(16);
  label->setStyleSheet(QStringLiteral("font-size: 12px;color: %1;").arg(name));
  number = new QPushButton(this);
  number->setAttribute(Qt::WA_LayoutUsesWidgetRect);
  number->setStyleSheet(
      QStringLiteral("QPushButton{color:%1;font:12px;border:none;}QPushButton:hover{color:#"
                     "347BF6;}QPushButton:pressed{color:#2D6CD8;}QPushButton:disabled{color:"
                     "rgba(115,129,160,0.3);}")
          .arg(name));
  number->setFixedSize(62, 16);
  connect(number, &QPushButton::clicked, this, &FeebackBtn::clicked);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addStretch();
  row->addWidget(label);
  row->addSpacing(2);
  row->addWidget(number);
  row->addStretch();
}

void FeebackBtn::setGroupNumber(const QString &groupNumber) { number->setText(groupNumber); }
