#ifndef ZEPH_COMMON_WINDOW_BINDING_H
#define ZEPH_COMMON_WINDOW_BINDING_H

#include "common/zeph_metal_layer.h"

// Window helpers for cast and tool windows. Handles are native ids of Qt widgets or windows
// (winId()) passed as pointers; every function does nothing, or returns null, for a null or
// unknown handle. GUI thread only.

// The drawing surface of the view or window, with its drawable size set to the view's
// current size. Asking twice gives the same surface, resized. Null off the GUI thread.
// The surface belongs to the view.
ZephLumirayMetalLayer* CreateMetalLayerFrowNSWindow(void* handle);

extern "C" {

// Keeps the view's window above normal windows (the stay-on-top flag), or not.
__attribute__((visibility("default"))) void SetWindowTopmost(void* view, bool topmost);
// Raises the view's window without activating it; nothing when it is the active window.
__attribute__((visibility("default"))) void SmoothRaise(void* view);
// Makes the child's window a tool window of the owner's window: transient for it, out of
// the task bar, with the owner's stay-on-top state, and directly above it when visible.
// A reverse binding is undone first. Visibility never changes.
__attribute__((visibility("default"))) void BindWindows(void* ownerView, void* childView);
// Ends the binding of the view's window to its owner.
__attribute__((visibility("default"))) void UnbindWindow(void* view);

}  // extern "C"

#endif  // ZEPH_COMMON_WINDOW_BINDING_H
