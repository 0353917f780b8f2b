// Where the loopback camera's state is read from, and the reading itself.
#pragma once

#include <QString>

namespace camera_extension {

struct LoopbackPaths {
  QString sysfsRoot = QStringLiteral("/sys");
  QString modulesRoot = QStringLiteral("/lib/modules");
  // Empty: the running kernel's release.
  QString kernelRelease;
};

// The extension states the program knows, as the camera library numbers them.
enum ExtensionState : int {
  StateUnknown = 0,
  StateChecking = 1,
  StateInstalled = 2,  // the module is there but not loaded: can be enabled
  StateEnabling = 3,
  StateWaitingForApproval = 4,
  StateEnabled = 5,  // loaded with at least one device: can be disabled
  StateDisabling = 6,
  StateNeedsRestart = 7,
  StateUnsupported = 8,  // no v4l2loopback module for this kernel
  StateEnableFailed = 9,
  StateDisableFailed = 10,
};

// Enabled when the module is loaded and has made a device, Installed when a module file for
// the kernel exists, else Unsupported.
ExtensionState readLoopbackState(const LoopbackPaths &paths);

}  // namespace camera_extension
