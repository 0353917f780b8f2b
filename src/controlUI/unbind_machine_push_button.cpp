#include "controlUI/unbind_machine_push_button.h"

#include <QFontMetrics>

#include "common/text_formatting.h"
#include "controlUI/button_pattern.h"
#include "main/global_texts.h"
#include "qtessella/CRenderEngine.h"

using Style = QUnbindMachinePushButton::QUnbindMachinePushButtonStyle;

namespace {

// The geometry and texts of one display model.
struct DisplayModel {
  int height;
  int nameFontSize;
  int nameLimit;  // this computer's name is cut to this width before its suffix
  QRect nameRect;
  QRect hintRect;
  const char *hint;
};

const DisplayModel *modelFor(int model) {
  static const DisplayModel kModels[] = {
      {28, 13, 120, QRect(QPoint(33, 6), QPoint(222, 21)), QRect(QPoint(205, 6), QPoint(276, 21)),
       QT_TRANSLATE_NOOP("QUnbindMachinePushButton", "点击加入列表")},
      {50, 14, 130, QRect(QPoint(49, 6), QPoint(234, 25)), QRect(QPoint(50, 25), QPoint(189, 40)),
       QT_TRANSLATE_NOOP("QUnbindMachinePushButton", "点击加入主机列表")},
      {76, 14, 70, QRect(QPoint(53, 12), QPoint(184, 31)), QRect(QPoint(53, 33), QPoint(192, 48)),
       QT_TRANSLATE_NOOP("QUnbindMachinePushButton", "点击加入主机列表")},
  };
  return (model >= 0 && model <= 2) ? &kModels[model] : nullptr;
}

}  // namespace

Style::QUnbindMachinePushButtonStyle(CRemoteDevice value) : device(std::move(value)) {}

// Models other than 0, 1 and 2 have no geometry: nothing is drawn for them.
void Style::paintButton(QPainter *painter, const QButtonStatus &status,
                        const QStyleOptionButton *, const QStyleOption *option,
                        const QWidget *widget) const {
  const DisplayModel *model = modelFor(displayModel);
  if (model == nullptr) return;
  const QRect r = option->rect;
  painter->save();
  QColor body("#EAEAEA");
  if (status == StatusNormal) {
    body = QColor("#FFF9EF");
  } else if (status == StatusHover || status == StatusFocus) {
    body = QColor(displayModel == 2 ? "#D5D9E2" : "#E9ECF2");
  } else if (status == StatusPressed) {
    body = QColor("#E1F0FF");
  }
  painter->setPen(Qt::NoPen);
  painter->setBrush(body);
  painter->drawRoundedRect(r, 3, 3, Qt::AbsoluteSize);
  painter->setBrush(Qt::NoBrush);

  QString name = device.remark.isEmpty() ? device.deviceName : device.remark;
  const bool thisComputer = device.connectionCode == g_nativeDeviceConnectionCode.get();
  QColor nameColour("#2E323D");
  if (thisComputer) nameColour = QColor(device.isBind ? "#347BF6" : "#FF9334");
  QFont font = widget != nullptr ? widget->font() : painter->font();
  font.setPixelSize(model->nameFontSize);
  painter->setFont(font);
  if (thisComputer) {
    if (getTextWidth(font, name) >= model->nameLimit + 1) {
      name = QFontMetrics(font).elidedText(name, Qt::ElideRight, model->nameLimit);
    }
    name += QUnbindMachinePushButton::tr("（本机）");
  }
  painter->setPen(nameColour);
  QRect used;
  CRenderEngine::DrawText(*painter, name, model->nameRect.translated(r.topLeft()), used,
                          Qt::AlignLeft | Qt::AlignVCenter, true);
  font.setPixelSize(12);
  painter->setFont(font);
  painter->setPen(QColor("#7381A0"));
  QString hint = QUnbindMachinePushButton::tr(model->hint);
  CRenderEngine::DrawText(*painter, hint, model->hintRect.translated(r.topLeft()), used,
                          Qt::AlignLeft | Qt::AlignVCenter, true);
  painter->restore();
}

QUnbindMachinePushButton::QUnbindMachinePushButton(QWidget *parent, CRemoteDevice value)
    : QPushButton(parent), device(std::move(value)) {
  style = new QUnbindMachinePushButtonStyle(device);
  QWidget::setStyle(style);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_MouseTracking);
  setFixedHeight(50);
  installEventFilter(this);
}

QUnbindMachinePushButton::~QUnbindMachinePushButton() { controlui::releaseStyle(this, style); }

void QUnbindMachinePushButton::setDisplayModel(int model) {
  displayModel = model;
  style->setDisplayModel(model);
  if (const DisplayModel *geometry = modelFor(model)) setFixedHeight(geometry->height);
  update();
}

void QUnbindMachinePushButton::updateDeviceInfo(CRemoteDevice value) {
  device = value;
  style->updateDeviceInfo(std::move(value));
  update();
}

bool QUnbindMachinePushButton::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && controlui::changesDrawnStatus(event)) update();
  return QPushButton::eventFilter(watched, event);
}
