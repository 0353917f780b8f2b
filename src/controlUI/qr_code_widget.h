// A QR view: shows a text as a QR code scaled to the widget.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class QRCodeWidget : public QWidget {
  Q_OBJECT

 public:
  explicit QRCodeWidget(QWidget* parent = nullptr);

  // Shows `text` as a QR code; the empty text clears the view.
  void setQrText(const QString& text);
  // The phone apps' code: the payload encrypted with the default key and Base64-encoded.
  // The empty payload clears the view.
  void makeAndroidQrCode(const QString& payload);
  QString qrText() const { return m_text; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_text;
  QByteArray m_svg;
};
