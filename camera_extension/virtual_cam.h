// The five calls the program makes of its virtual camera's extension, over one process-wide
// loopback extension. GUI thread only.
#pragma once

#include <memory>

namespace camera_extension {
class CameraExtension;
// Replaces the process-wide extension (tests); null restores the system's.
void installCameraExtension(std::unique_ptr<CameraExtension> extension);
}  // namespace camera_extension

// Reads the extension's state again.
void VirtualCamMac_QueryCameraExtensionState();
// The last state read, one of camera_extension::ExtensionState.
int VirtualCamMac_GetCameraExtensionState();
// True for the loopback extension: where the program is installed does not matter here.
bool VirtualCamMac_IsRunningFromApplicationsBundle();
void VirtualCamMac_RequestCameraExtensionActivation();
void VirtualCamMac_RequestCameraExtensionDeactivation();
