#ifndef VIDORA_RENDER_GL_GLDEVICE_H
#define VIDORA_RENDER_GL_GLDEVICE_H

#include <EGL/egl.h>

#include <memory>
#include <string>

namespace vidora::render::gl {

// What the renderer family shares as its one "device": an EGL display with a root OpenGL ES 3
// context. Every renderer's context joins the root context's share group, so textures, buffers
// and programs made by one renderer can be used by any other.
class GlDevice {
 public:
  // Opens the system's default display: Mesa's surfaceless platform first (headless machines),
  // then the default display. Null when no OpenGL ES 3 context can be made.
  static std::unique_ptr<GlDevice> CreateDefault(std::string* error = nullptr);
  // Adopts a display the host opened (for example an X11 display for on-screen renderers).
  static std::unique_ptr<GlDevice> Adopt(EGLDisplay display, std::string* error = nullptr);

  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  EGLDisplay display() const { return display_; }
  EGLConfig config() const { return config_; }
  EGLContext rootContext() const { return rootContext_; }
  bool supportsSurfaceless() const { return surfaceless_; }
  bool supportsWindows() const { return windowConfig_; }

  // A new context in the root's share group; EGL_NO_CONTEXT on failure.
  EGLContext CreateSharedContext() const;

 private:
  GlDevice(EGLDisplay display, bool ownsDisplay);
  bool Initialize(std::string* error);

  EGLDisplay display_;
  bool ownsDisplay_;
  EGLConfig config_ = nullptr;
  bool windowConfig_ = false;
  bool surfaceless_ = false;
  EGLContext rootContext_ = EGL_NO_CONTEXT;
  EGLSurface rootSurface_ = EGL_NO_SURFACE;
};

// Makes a context current on the calling thread for as long as the object lives, and puts the
// previously current context (or none) back afterwards, so a host's own context is left alone
// and the renderer can move between threads.
class ScopedCurrent {
 public:
  ScopedCurrent(EGLDisplay display, EGLContext context, EGLSurface surface);
  ~ScopedCurrent();
  ScopedCurrent(const ScopedCurrent&) = delete;
  ScopedCurrent& operator=(const ScopedCurrent&) = delete;
  bool ok() const { return ok_; }

 private:
  EGLDisplay currentDisplay_ = EGL_NO_DISPLAY;
  EGLDisplay previousDisplay_;
  EGLContext previousContext_;
  EGLSurface previousDraw_;
  EGLSurface previousRead_;
  bool changed_ = false;
  bool ok_ = true;
};

}  // namespace vidora::render::gl

#endif  // VIDORA_RENDER_GL_GLDEVICE_H
