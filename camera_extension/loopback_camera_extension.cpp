#include "camera_extension/loopback_camera_extension.h"

#include <utility>

namespace camera_extension {
namespace {
const QString kModule = QStringLiteral("v4l2loopback");
}

LoopbackCameraExtension::LoopbackCameraExtension(LoopbackOptions options,
                                                 std::unique_ptr<ProcessRunner> runner)
    : options(std::move(options)), runner(std::move(runner)) {}

void LoopbackCameraExtension::query() {
  if (busy) return;
  const ExtensionState found = readLoopbackState(options.paths);
  if ((current == StateEnableFailed && found == StateInstalled) ||
      (current == StateDisableFailed && found == StateEnabled)) {
    return;
  }
  current = found;
}

QStringList LoopbackCameraExtension::activationArguments() const {
  // card_label separates the devices' names with commas; a name cannot hold one.
  QStringList labels;
  for (QString name : options.cameraNames) labels << name.remove(QLatin1Char(','));
  return {options.modprobe, kModule,
          QStringLiteral("devices=%1").arg(options.cameraNames.size()),
          QStringLiteral("card_label=") + labels.join(QLatin1Char(','))};
}

QStringList LoopbackCameraExtension::deactivationArguments() const {
  return {options.modprobe, QStringLiteral("-r"), kModule};
}

void LoopbackCameraExtension::requestActivation() {
  if (busy || (current != StateInstalled && current != StateEnableFailed)) return;
  run(activationArguments(), StateWaitingForApproval, StateEnableFailed);
}

void LoopbackCameraExtension::requestDeactivation() {
  if (busy || (current != StateEnabled && current != StateDisableFailed)) return;
  run(deactivationArguments(), StateDisabling, StateDisableFailed);
}

void LoopbackCameraExtension::run(const QStringList &arguments, ExtensionState running,
                                  ExtensionState failed) {
  busy = true;
  current = running;
  runner->start(options.pkexec, arguments, [this, failed](bool succeeded) {
    busy = false;
    if (!succeeded) current = failed;
    query();
  });
}

}  // namespace camera_extension
