#ifndef VIDORA_RENDER_RENDERERDEVICE_H
#define VIDORA_RENDER_RENDERERDEVICE_H

#include <cstdint>
#include <string>

#include "render/gl/GlDevice.h"

namespace vidora::render {

// The process-wide device every renderer draws with, and the MSAA level new renderers get.
// The device is fixed by the first call that sets or needs it and lives until the process ends.
gl::GlDevice* SharedDevice(std::string* error = nullptr);  // creates the default when unset
bool AdoptSharedDevice(EGLDisplay display);  // false when one is already set; none sets nothing
int32_t SharedMsaaLevel();
void SetSharedMsaaLevel(int32_t level);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_RENDERERDEVICE_H
