#include "render/gl/GlUpload.h"

#include <GLES3/gl31.h>

#include <cstring>

namespace vidora::render::gl {

TexelFormat TexelFormatOf(PlaneFormat format) {
  switch (format) {
    case PlaneFormat::R8: return {GL_R8, GL_RED};
    case PlaneFormat::RG8: return {GL_RG8, GL_RG};
    case PlaneFormat::RGBA8: return {GL_RGBA8, GL_RGBA};
  }
  return {GL_RGBA8, GL_RGBA};
}

GLuint CreatePlaneTexture(PlaneFormat format, int width, int height) {
  if (width < 1 || height < 1) return 0;
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, TexelFormatOf(format).internalFormat, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &texture);
    return 0;
  }
  return texture;
}

bool UploadRegion(GLuint texture, PlaneFormat format, int x, int y, int width, int height,
                  int stride, const uint8_t* data, std::vector<uint8_t>& repack) {
  if (texture == 0 || data == nullptr || width < 1 || height < 1) return false;
  const int texelBytes = PlaneFormatBytes(format);
  if (stride < width * texelBytes) return false;
  const uint8_t* source = data;
  int rowLength = stride / texelBytes;
  if (stride % texelBytes != 0) {
    const size_t rowBytes = static_cast<size_t>(width) * texelBytes;
    repack.resize(rowBytes * height);
    for (int row = 0; row < height; ++row) {
      std::memcpy(repack.data() + row * rowBytes, data + static_cast<size_t>(row) * stride,
                  rowBytes);
    }
    source = repack.data();
    rowLength = width;
  }
  const TexelFormat texel = TexelFormatOf(format);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, texel.format, GL_UNSIGNED_BYTE, source);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  return true;
}

bool TextureSize(GLuint texture, int* width, int* height) {
  if (texture == 0) return false;
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint w = 0;
  GLint h = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  if (glGetError() != GL_NO_ERROR || w < 1 || h < 1) return false;
  *width = w;
  *height = h;
  return true;
}

}  // namespace vidora::render::gl
