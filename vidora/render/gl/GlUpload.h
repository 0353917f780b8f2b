#ifndef VIDORA_RENDER_GL_GLUPLOAD_H
#define VIDORA_RENDER_GL_GLUPLOAD_H

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "render/PixelFormatLayout.h"

namespace vidora::render::gl {

struct TexelFormat {
  GLenum internalFormat;
  GLenum format;
};
TexelFormat TexelFormatOf(PlaneFormat format);

// A 2D texture with linear filtering and clamped edges, as every sampler of the fragment stages
// reads; 0 on failure.
GLuint CreatePlaneTexture(PlaneFormat format, int width, int height);

// Writes a width x height block whose rows lie stride bytes apart into texture at (x, y).
// Rows whose stride is not a whole number of texels are packed through repack first. False
// (nothing written) when the stride is shorter than a row.
bool UploadRegion(GLuint texture, PlaneFormat format, int x, int y, int width, int height,
                  int stride, const uint8_t* data, std::vector<uint8_t>& repack);

// Size of level 0 of any texture (OpenGL ES 3.1); false when it cannot be queried.
bool TextureSize(GLuint texture, int* width, int* height);

}  // namespace vidora::render::gl

#endif  // VIDORA_RENDER_GL_GLUPLOAD_H
