#ifndef ZEPH_COMMON_X11_TRANSIENT_FOR_H
#define ZEPH_COMMON_X11_TRANSIENT_FOR_H

#include <QWindow>

// Qt writes a window's owner (WM_TRANSIENT_FOR) to the X server only when it shows the
// window. For a window that is already shown on X11 this writes the current transient
// parent, or removes the property when there is none; elsewhere it does nothing.
void updateShownTransientForOnX11(QWindow* window);

#endif  // ZEPH_COMMON_X11_TRANSIENT_FOR_H
