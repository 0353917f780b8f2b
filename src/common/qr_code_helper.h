#ifndef ZEPH_COMMON_QR_CODE_HELPER_H
#define ZEPH_COMMON_QR_CODE_HELPER_H

#include <QByteArray>
#include <QString>

#include <qrcodegen.hpp>

// QR codes of connection codes and addresses as SVG text for the QR views. Coordinates are
// in modules with a quiet zone of `border` modules on every side. A negative border throws
// std::domain_error, one too large for the drawing std::overflow_error; a text too long for
// any QR version throws the encoder's qrcodegen::data_too_long.
class QrCodeHelper {
 public:
  QrCodeHelper() = delete;

  // The text's QR code (error correction quartile) with rounded finder patterns.
  static QString toSvgString(const QString& text, int border);
  // `qr` with every dark module as a unit square.
  static QByteArray toSvgString(const qrcodegen::QrCode& qr, int border);
  // The text's QR code as debug messages, one per row, finder patterns left blank.
  static void printQrCode(const QString& text);
  // Writes the rounded SVG of `text` to `path`; false when the file cannot be opened.
  static bool saveSvg(const QString& path, const QString& text, int border);
};

#endif  // ZEPH_COMMON_QR_CODE_HELPER_H
