#include "camera_extension/virtual_cam.h"

#include "camera_extension/loopback_camera_extension.h"

namespace camera_extension {
namespace {

std::unique_ptr<CameraExtension> g_extension;  // GUI thread only

CameraExtension &extension() {
  if (!g_extension) {
    g_extension = std::make_unique<LoopbackCameraExtension>(
        LoopbackOptions{}, std::make_unique<QProcessRunner>());
  }
  return *g_extension;
}

}  // namespace

void installCameraExtension(std::unique_ptr<CameraExtension> replacement) {
  g_extension = std::move(replacement);
}

}  // namespace camera_extension

void VirtualCamMac_QueryCameraExtensionState() { camera_extension::extension().query(); }
int VirtualCamMac_GetCameraExtensionState() { return camera_extension::extension().state(); }
bool VirtualCamMac_IsRunningFromApplicationsBundle() {
  return camera_extension::extension().runsFromApplications();
}
void VirtualCamMac_RequestCameraExtensionActivation() {
  camera_extension::extension().requestActivation();
}
void VirtualCamMac_RequestCameraExtensionDeactivation() {
  camera_extension::extension().requestDeactivation();
}
