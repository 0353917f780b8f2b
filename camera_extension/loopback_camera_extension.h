// The camera extension on Linux: the v4l2loopback module with the program's cameras. Enabling
// loads it with one device per camera name, disabling unloads it; both ask for the
// administrator through polkit. GUI thread only.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "camera_extension/camera_extension.h"
#include "camera_extension/loopback_state.h"
#include "camera_extension/process_runner.h"

namespace camera_extension {

struct LoopbackOptions {
  LoopbackPaths paths;
  QString pkexec = QStringLiteral("pkexec");
  // By its full path: pkexec looks a bare name up in the caller's PATH, which on Debian does
  // not hold the sbin folders for an ordinary user. /sbin is where both merged and unmerged
  // systems have it.
  QString modprobe = QStringLiteral("/sbin/modprobe");
  QStringList cameraNames = {QStringLiteral("Zephy投屏1"), QStringLiteral("Zephy投屏2"),
                             QStringLiteral("Zephy投屏3"), QStringLiteral("Zephy投屏4"),
                             QStringLiteral("Zephy投屏5")};
};

class LoopbackCameraExtension : public CameraExtension {
 public:
  LoopbackCameraExtension(LoopbackOptions options, std::unique_ptr<ProcessRunner> runner);

  // Reads the state again, unless a request is under way. A failed request's state stays
  // while the module is where the request found it, so the user can retry.
  void query() override;
  int state() const override { return current; }
  // Loads the module; nothing unless it can be enabled now (installed, or enabling failed).
  void requestActivation() override;
  // Unloads the module; nothing unless it is enabled or disabling failed.
  void requestDeactivation() override;

  // The argument lists given to pkexec.
  QStringList activationArguments() const;
  QStringList deactivationArguments() const;

 private:
  void run(const QStringList &arguments, ExtensionState running, ExtensionState failed);

  LoopbackOptions options;
  std::unique_ptr<ProcessRunner> runner;
  int current = StateUnknown;
  bool busy = false;
};

}  // namespace camera_extension
