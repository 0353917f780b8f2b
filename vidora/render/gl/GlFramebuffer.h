#ifndef VIDORA_RENDER_GL_GLFRAMEBUFFER_H
#define VIDORA_RENDER_GL_GLFRAMEBUFFER_H

#include <GLES3/gl3.h>

namespace vidora::render::gl {

// The colour and depth targets one render pass draws into: an RGBA8 colour texture (what
// callers sample or read back), a depth buffer, and with multisampling a multisample colour
// buffer that is resolved into the colour texture when the pass ends.
class GlFramebuffer {
 public:
  GlFramebuffer() = default;
  ~GlFramebuffer() { Release(); }
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;

  bool Create(int width, int height, int samples);
  void Release();

  GLuint drawFramebuffer() const { return drawFramebuffer_; }
  GLuint colorTexture() const { return colorTexture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool valid() const { return drawFramebuffer_ != 0; }

  // Copies the multisample colour into the colour texture (nothing without multisampling).
  void Resolve() const;

 private:
  int width_ = 0;
  int height_ = 0;
  GLuint colorTexture_ = 0;
  GLuint depthBuffer_ = 0;
  GLuint multisampleColor_ = 0;
  GLuint drawFramebuffer_ = 0;
  GLuint resolveFramebuffer_ = 0;
};

}  // namespace vidora::render::gl

#endif  // VIDORA_RENDER_GL_GLFRAMEBUFFER_H
