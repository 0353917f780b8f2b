#include "render/RendererDevice.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "render/RenderLog.h"

namespace vidora::render {
namespace {

std::mutex& DeviceMutex() {
  static std::mutex mutex;
  return mutex;
}

// Never released: renderers, textures and cached programs of the whole process live in it.
gl::GlDevice*& DeviceSlot() {
  static gl::GlDevice* device = nullptr;
  return device;
}

std::atomic<int32_t> msaaLevel{0};

}  // namespace

gl::GlDevice* SharedDevice(std::string* error) {
  std::lock_guard lock(DeviceMutex());
  gl::GlDevice*& device = DeviceSlot();
  if (device == nullptr) {
    std::string reason;
    device = gl::GlDevice::CreateDefault(&reason).release();
    if (device == nullptr) {
      RenderLogError("no OpenGL ES 3 device: %s", reason.c_str());
      if (error != nullptr) *error = reason;
    }
  }
  return device;
}

bool AdoptSharedDevice(EGLDisplay display) {
  std::lock_guard lock(DeviceMutex());
  gl::GlDevice*& device = DeviceSlot();
  if (device != nullptr) return false;
  // No display given: nothing is set, and the first renderer opens the default one.
  if (display == EGL_NO_DISPLAY) return true;
  device = gl::GlDevice::Adopt(display).release();
  return device != nullptr;
}

int32_t SharedMsaaLevel() { return msaaLevel.load(); }
void SetSharedMsaaLevel(int32_t level) { msaaLevel.store(level); }

}  // namespace vidora::render
