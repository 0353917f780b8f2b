#include "controlUI/qr_code_widget.h"

#include <QPainter>
#include <QSvgRenderer>

#include "common/aes_wrapper.h"
#include "common/qr_code_helper.h"

QRCodeWidget::QRCodeWidget(QWidget* parent) : QWidget(parent) {}

void QRCodeWidget::setQrText(const QString& text) {
  m_text = text;
  m_svg = text.isEmpty() ? QByteArray() : QrCodeHelper::toSvgString(text, 1).toUtf8();
  update();
}

void QRCodeWidget::makeAndroidQrCode(const QString& payload) {
  if (payload.isEmpty()) {
    setQrText(QString());
    return;
  }
  const std::string encrypted =
      encryptbase::CAESWrapper::base64_aes_256_ecb_encrypt_with_default_pkey(payload.toUtf8().toStdString());
  setQrText(QString::fromStdString(encrypted));
}

void QRCodeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (m_svg.isEmpty()) return;
  QSvgRenderer renderer(m_svg);
  renderer.render(&painter, QRectF(rect()));
}
