#ifndef VIDORA_RENDER_GL_GLCONTEXT_H
#define VIDORA_RENDER_GL_GLCONTEXT_H

#include <EGL/egl.h>

#include <memory>

#include "render/gl/GlDevice.h"

namespace vidora::render::gl {

// One renderer's OpenGL ES context with the surface it is made current on: a native window for
// an on-screen renderer, no surface (or a 1x1 pbuffer where surfaceless contexts are missing)
// for an offscreen one.
class GlContext {
 public:
  static std::unique_ptr<GlContext> Create(const GlDevice& device, void* nativeWindow);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  ScopedCurrent MakeCurrent() const { return ScopedCurrent(display_, context_, surface_); }
  bool onScreen() const { return window_; }
  EGLContext context() const { return context_; }
  void SwapBuffers(bool sync) const;
  // Size of the window surface in pixels (on-screen only).
  void WindowSize(int* width, int* height) const;

 private:
  GlContext(EGLDisplay display, EGLContext context, EGLSurface surface, bool window)
      : display_(display), context_(context), surface_(surface), window_(window) {}

  EGLDisplay display_;
  EGLContext context_;
  EGLSurface surface_;
  bool window_;
};

}  // namespace vidora::render::gl

#endif  // VIDORA_RENDER_GL_GLCONTEXT_H
