#ifndef ZEPH_CONFIG_WATERMARK_SETTING_H
#define ZEPH_CONFIG_WATERMARK_SETTING_H

#include <QString>

// One watermark: the global one of ClientConfig.ini or a device's own in its record
// profile. Every field is stored under the key named beside it, in the INI group and in
// the JSON object alike.
struct WatermarkSetting {
  // The built-in 132 x 36 watermark picture.
  static QString defaultImagePath();

  int mode = 0;                // mode: 0 default, 1 custom, 2 none
  int type = 0;                // watermarkType: 0 text, 1 image
  int showType = 0;            // showType: 0 follows the window, 1 fixed size
  int alphaValue = 0;          // alphaValue: transparency in percent, 0 opaque
  int alignmentH = 0;          // alignmentH: 0 left, 1 right, 2 centred
  int alignmentV = 1;          // alignmentV: 0 top, 1 bottom, 2 centred
  int positionX = -1;          // positionX
  int positionY = -1;          // positionY
  QString watermarkText;       // watermarkText: the product name when constructed
  int watermarkFontSize = 3;   // watermarkFontSize
  QString watermarkColor = QStringLiteral("#212429");  // watermarkColor
  bool bold = false;           // bold
  bool italic = false;         // italic
  bool underline = false;      // underline
  int labelWidth = 100;        // labelWidth
  QString watermarkImage;      // watermarkImage: the built-in picture when constructed
  int imageZoom = 1;           // imageZoom: drawn at (imageZoom + 1) x 0.2

  WatermarkSetting();
  bool operator==(const WatermarkSetting&) const = default;
};

#endif  // ZEPH_CONFIG_WATERMARK_SETTING_H
