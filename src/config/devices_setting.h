#ifndef ZEPH_CONFIG_DEVICES_SETTING_H
#define ZEPH_CONFIG_DEVICES_SETTING_H

#include <QRect>
#include <QString>

// One device's remembered choices; a default record holds the values of a device seen for
// the first time.
struct DevicesSetting {
  QString deviceId;
  int clarityLevel = 3;  // source quality
  int fpsLevel = 1;      // 30 frames per second
  int virtualCameraShowMode = 0;
  bool isMaximized = false;
  bool isFullScreen = false;
  QRect screenGeometry;  // the null rectangle
  int volume = 100;
  bool toolbarFolded = false;
  bool screenHMirror = false;
};

#endif  // ZEPH_CONFIG_DEVICES_SETTING_H
