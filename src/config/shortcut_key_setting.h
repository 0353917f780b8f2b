#ifndef ZEPH_CONFIG_SHORTCUT_KEY_SETTING_H
#define ZEPH_CONFIG_SHORTCUT_KEY_SETTING_H

#include <QString>

// The cast window's shortcuts as key-sequence texts in native form ("Alt + 1"); an empty
// text means no shortcut. Default-constructed, it is the record the shortcut page stores
// when the user restores the defaults.
struct ShortcutKeySetting {
  QString record = QStringLiteral("Alt + 1");
  QString rotateScreen = QStringLiteral("Alt + 2");
  QString screenshot = QStringLiteral("Alt + 3");
  QString fpsShow;
  QString soundOperation = QStringLiteral("Alt + 4");
  QString screenTop = QStringLiteral("Alt + 5");
  QString switchScreen = QStringLiteral("Alt + 6");
  QString immersiveSwitch = QStringLiteral("Alt + 7");
};

#endif  // ZEPH_CONFIG_SHORTCUT_KEY_SETTING_H
