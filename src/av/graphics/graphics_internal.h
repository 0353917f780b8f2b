#ifndef ZEPH_AV_GRAPHICS_GRAPHICS_INTERNAL_H
#define ZEPH_AV_GRAPHICS_GRAPHICS_INTERNAL_H

// The objects behind the drawing layer's handles. Render thread only.

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QRect>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "av/graphics/graphics_types.h"

// How a texture's planes are read in the picture shader.
enum class GraphicsPlaneLayout : int {
  Rgba = 0,       // one RGBA texture (BGRA and friends swizzled at upload)
  Planar = 1,     // Y, U, V
  SemiPlanar = 2, // Y, UV
  SemiPlanarSwapped = 3,  // Y, VU
  Yuyv = 4,       // packed 4:2:2, Y0 U Y1 V
  Uyvy = 5,       // packed 4:2:2, U Y0 V Y1
  Gray = 6,
};

struct GraphicsPictureProgram {
  GLuint program = 0;
  GLint rect = -1;
  GLint uv = -1;
  GLint layout = -1;
  GLint planes[3] = {-1, -1, -1};
  GLint sampleScale = -1;
  GLint yuvMatrix = -1;
  GLint yuvOffset = -1;
  GLint lumaWidth = -1;
  GLint mix = -1;
};

struct GraphicsRenderer {
  std::unique_ptr<QOffscreenSurface> surface;
  std::unique_ptr<QOpenGLContext> context;
  QOpenGLExtraFunctions* gl = nullptr;
  GraphicsLogCallback log = nullptr;
  GLuint vao = 0;
  GLuint quad = 0;
  GLuint transforms = 0;  // per-instance transforms of material draws
  GLuint parameters = 0;  // the material's parameter block
  GraphicsPictureProgram picture;
  GraphicsTarget* current = nullptr;
  bool uploadFailed = false;  // a texture upload of this cycle failed
};

struct GraphicsReadback {
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
};

struct GraphicsTarget {
  GraphicsRenderer* renderer = nullptr;
  GraphicsSurface surface;
  bool hasSurface = false;
  GLuint framebuffer = 0;
  GLuint color = 0;
  int width = 0;
  int height = 0;
  std::array<float, 4> clear{0.f, 0.f, 0.f, 1.f};
  bool readbackRequested = false;
  std::vector<QRect> clips;
  std::unique_ptr<GraphicsReadback> latest;
  std::map<std::uint64_t, std::unique_ptr<GraphicsReadback>> acquired;
  std::uint64_t nextToken = 1;
};

struct GraphicsTexture {
  GraphicsRenderer* renderer = nullptr;
  std::array<GLuint, 3> planes{};
  GLuint wrapped = 0;  // a target's colour buffer, drawn bottom row first
  GraphicsPlaneLayout layout = GraphicsPlaneLayout::Rgba;
  int width = 0;
  int height = 0;
  float sampleScale = 1.f;  // 10-bit samples kept in 16-bit texels
  bool fullRange = false;
  bool hasContent = false;
};

struct GraphicsObject {
  std::string name;
  QRect rect;
  bool placed = false;
  int behave = 0;
  int colorMatrix = 3;
  std::array<float, 4> mix{1.f, 1.f, 1.f, 1.f};
  std::array<float, 2> tiling{1.f, 1.f};
  std::array<float, 2> offset{0.f, 0.f};
};

struct GraphicsShader {
  GraphicsRenderer* renderer = nullptr;
  GLuint program = 0;
  std::vector<std::string> parameters;
};

struct GraphicsMaterial {
  GraphicsShader* shader = nullptr;
  std::vector<std::array<float, 4>> values;
};

namespace graphics_internal {

// Builds the layer's picture program; false (and logged) when it does not compile.
bool buildPictureProgram(GraphicsRenderer* renderer);
GLuint compileProgram(GraphicsRenderer* renderer, const char* vertexSource,
                      const char* fragmentSource);
// The result of the GL errors since the last check: -6 for GL_OUT_OF_MEMORY, -5 for a lost
// context, -1 for any other error, else 0.
int takeGlResult(GraphicsRenderer* renderer);
void logLine(GraphicsRenderer* renderer, int level, const std::string& text);

}  // namespace graphics_internal

#endif  // ZEPH_AV_GRAPHICS_GRAPHICS_INTERNAL_H
