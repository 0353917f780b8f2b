// Window helpers the product's windows call by native window id. On this platform the id is
// a Qt native window id; the caption is our own, so title and Spaces calls have little to do.
#pragma once

#include <QString>
#include <QWidget>

#include "qtessella/qtessella_export.h"

enum MAC_SYSTEM_BUTTON {
  MAC_SYSTEM_BUTTON_CLOSE = 0,
  MAC_SYSTEM_BUTTON_MINIMIZE = 1,
  MAC_SYSTEM_BUTTON_ZOOM = 2,
};

struct QTESSELLA_EXPORT MacSystemVersion {
  int major = 0;
  int minor = 0;
  int patch = 0;
};

// Style mask bits reported by hideTitlebar, in the numbering callers test.
inline constexpr unsigned kWindowMaskResizable = 0x8;
inline constexpr unsigned kWindowMaskFullSizeContent = 0x8000;

QTESSELLA_EXPORT void makeWindowStayInCurrentSpace(WId id);
QTESSELLA_EXPORT unsigned long hideTitlebar(WId id);
QTESSELLA_EXPORT void SetTitleBarHide(WId id, bool hide);
QTESSELLA_EXPORT void simulateZoomButtonClick(WId id);
QTESSELLA_EXPORT void setEnableMacBtn(WId id, MAC_SYSTEM_BUTTON button, bool enable);
QTESSELLA_EXPORT bool isMacBtnEnabled(WId id, MAC_SYSTEM_BUTTON button);
QTESSELLA_EXPORT void setSysButtonsPadding(WId id, int horizontal, int vertical);
QTESSELLA_EXPORT void setSysButtonsPadding(WId id, int padding);
QTESSELLA_EXPORT MacSystemVersion macOSVersion();
QTESSELLA_EXPORT bool isClickDockQuit();
QTESSELLA_EXPORT void setMacAutoStart(QString path, bool autoStart);

// The top-level widget behind a native id: the widget itself, else the widget whose window
// handle has that id; null when none.
QTESSELLA_EXPORT QWidget *windowForNativeId(WId id);
