#include "render/gl/GlDevice.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace vidora::render::gl {
namespace {

bool HasExtension(const char* list, const char* name) {
  if (list == nullptr) return false;
  const size_t length = std::strlen(name);
  for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
    const bool startsWord = at == list || at[-1] == ' ';
    const bool endsWord = at[length] == '\0' || at[length] == ' ';
    if (startsWord && endsWord) return true;
  }
  return false;
}

void SetError(std::string* error, const char* text) {
  if (error == nullptr) return;
  char line[160];
  std::snprintf(line, sizeof line, "%s (EGL error 0x%04x)", text,
                static_cast<unsigned>(eglGetError()));
  *error = line;
}

bool ChooseConfig(EGLDisplay display, EGLint surfaceTypes, EGLConfig* config) {
  const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                               EGL_SURFACE_TYPE, surfaceTypes,
                               EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                               EGL_ALPHA_SIZE, 8, EGL_NONE};
  EGLint count = 0;
  return eglChooseConfig(display, attributes, config, 1, &count) == EGL_TRUE && count > 0;
}

}  // namespace

std::unique_ptr<GlDevice> GlDevice::CreateDefault(std::string* error) {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay != nullptr) {
      EGLDisplay display =
          getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      if (display != EGL_NO_DISPLAY) {
        std::unique_ptr<GlDevice> device(new GlDevice(display, true));
        if (device->Initialize(error)) return device;
      }
    }
  }
  EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (display == EGL_NO_DISPLAY) {
    SetError(error, "no EGL display");
    return nullptr;
  }
  std::unique_ptr<GlDevice> device(new GlDevice(display, true));
  if (!device->Initialize(error)) return nullptr;
  return device;
}

std::unique_ptr<GlDevice> GlDevice::Adopt(EGLDisplay display, std::string* error) {
  if (display == EGL_NO_DISPLAY) return nullptr;
  std::unique_ptr<GlDevice> device(new GlDevice(display, false));
  if (!device->Initialize(error)) return nullptr;
  return device;
}

GlDevice::GlDevice(EGLDisplay display, bool ownsDisplay)
    : display_(display), ownsDisplay_(ownsDisplay) {}

bool GlDevice::Initialize(std::string* error) {
  EGLint major = 0;
  EGLint minor = 0;
  if (eglInitialize(display_, &major, &minor) != EGL_TRUE) {
    SetError(error, "eglInitialize failed");
    return false;
  }
  if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
    SetError(error, "OpenGL ES is not available");
    return false;
  }
  const char* extensions = eglQueryString(display_, EGL_EXTENSIONS);
  surfaceless_ = HasExtension(extensions, "EGL_KHR_surfaceless_context");
  if (ChooseConfig(display_, EGL_WINDOW_BIT | EGL_PBUFFER_BIT, &config_)) {
    windowConfig_ = true;
  } else if (!ChooseConfig(display_, EGL_PBUFFER_BIT, &config_)) {
    if (!HasExtension(extensions, "EGL_KHR_no_config_context") || !surfaceless_) {
      SetError(error, "no OpenGL ES 3 configuration");
      return false;
    }
    config_ = EGL_NO_CONFIG_KHR;
  }
  rootContext_ = CreateSharedContext();
  if (rootContext_ == EGL_NO_CONTEXT) {
    SetError(error, "cannot create an OpenGL ES 3 context");
    return false;
  }
  return true;
}

GlDevice::~GlDevice() {
  if (rootContext_ != EGL_NO_CONTEXT) eglDestroyContext(display_, rootContext_);
  if (ownsDisplay_) eglTerminate(display_);
}

EGLContext GlDevice::CreateSharedContext() const {
  // 3.1 brings texture size queries for the caller's own textures; 3.0 does without them.
  for (EGLint minor : {1, 0}) {
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, minor,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display_, config_, rootContext_, attributes);
    if (context != EGL_NO_CONTEXT) return context;
  }
  return EGL_NO_CONTEXT;
}

ScopedCurrent::ScopedCurrent(EGLDisplay display, EGLContext context, EGLSurface surface)
    : previousDisplay_(eglGetCurrentDisplay()),
      previousContext_(eglGetCurrentContext()),
      previousDraw_(eglGetCurrentSurface(EGL_DRAW)),
      previousRead_(eglGetCurrentSurface(EGL_READ)) {
  if (previousContext_ == context && previousDraw_ == surface) return;
  currentDisplay_ = display;
  ok_ = eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
  changed_ = ok_;
}

ScopedCurrent::~ScopedCurrent() {
  if (!changed_) return;
  // Unbind even when nothing was current before: a context left current on this thread could
  // not be made current by the thread the host hands the renderer to next.
  if (previousContext_ == EGL_NO_CONTEXT) {
    eglMakeCurrent(currentDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    return;
  }
  eglMakeCurrent(previousDisplay_, previousDraw_, previousRead_, previousContext_);
}

}  // namespace vidora::render::gl
