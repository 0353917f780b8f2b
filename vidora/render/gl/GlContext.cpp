#include "render/gl/GlContext.h"

namespace vidora::render::gl {

std::unique_ptr<GlContext> GlContext::Create(const GlDevice& device, void* nativeWindow) {
  EGLDisplay display = device.display();
  EGLSurface surface = EGL_NO_SURFACE;
  if (nativeWindow != nullptr) {
    if (!device.supportsWindows()) return nullptr;
    surface = eglCreateWindowSurface(display, device.config(),
                                     reinterpret_cast<EGLNativeWindowType>(nativeWindow), nullptr);
    if (surface == EGL_NO_SURFACE) return nullptr;
  } else if (!device.supportsSurfaceless()) {
    const EGLint attributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    surface = eglCreatePbufferSurface(display, device.config(), attributes);
    if (surface == EGL_NO_SURFACE) return nullptr;
  }
  EGLContext context = device.CreateSharedContext();
  if (context == EGL_NO_CONTEXT) {
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    return nullptr;
  }
  return std::unique_ptr<GlContext>(
      new GlContext(display, context, surface, nativeWindow != nullptr));
}

GlContext::~GlContext() {
  if (eglGetCurrentContext() == context_) {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  eglDestroyContext(display_, context_);
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
}

void GlContext::SwapBuffers(bool sync) const {
  if (!window_) return;
  eglSwapInterval(display_, sync ? 1 : 0);
  eglSwapBuffers(display_, surface_);
}

void GlContext::WindowSize(int* width, int* height) const {
  EGLint w = 0;
  EGLint h = 0;
  if (window_) {
    eglQuerySurface(display_, surface_, EGL_WIDTH, &w);
    eglQuerySurface(display_, surface_, EGL_HEIGHT, &h);
  }
  *width = w;
  *height = h;
}

}  // namespace vidora::render::gl
