#include "common/x11_transient_for.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

void updateShownTransientForOnX11(QWindow* window) {
  if (window == nullptr || window->handle() == nullptr || !window->isVisible()) {
    return;
  }
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) {
    return;  // not on X11
  }
  xcb_connection_t* connection = x11->connection();
  const auto child = static_cast<xcb_window_t>(window->winId());
  if (QWindow* owner = window->transientParent(); owner != nullptr && owner->handle() != nullptr) {
    const auto ownerId = static_cast<xcb_window_t>(owner->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, child, XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &ownerId);
  } else {
    xcb_delete_property(connection, child, XCB_ATOM_WM_TRANSIENT_FOR);
  }
  xcb_flush(connection);
}
