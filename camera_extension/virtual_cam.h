// The five calls the program makes of its virtual camera's extension, over one process-wide
// loopback extension. GUI thread only.
#pragma once

#include <memory>

namespace camera_extension {
class LoopbackCameraExtension;
// Replaces the process-wide extension (tests); null restores the system's.
void installCameraExtension(std::unique_ptr<LoopbackCameraExtension> extension);
}  // namespace camera_extension

// Reads the extension's state again.
void VirtualCamMac_QueryCameraExtensionState();
// The last state read, one of camera_extension::ExtensionState.
int VirtualCamMac_GetCameraExtensionState();
// Where the program is installed does not matter on Linux: always true.
bool VirtualCamMac_IsRunningFromApplicationsBundle();
void VirtualCamMac_RequestCameraExtensionActivation();
void VirtualCamMac_RequestCameraExtensionDeactivation();
