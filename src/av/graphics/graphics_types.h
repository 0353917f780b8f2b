#ifndef ZEPH_AV_GRAPHICS_GRAPHICS_TYPES_H
#define ZEPH_AV_GRAPHICS_GRAPHICS_TYPES_H

#include <cstdint>

// Records of the drawing layer the render host, renderers, scenes and the screen wall call.
// Results: 0 success, 1 a begin-draw that skipped its target (no end call follows), 2 from a
// submit when a texture upload of the cycle failed, -4 an unknown shader parameter or no
// device, -5 device lost, -6 out of device memory, any other value a failure.

struct GraphicsRenderer;
struct GraphicsTarget;
struct GraphicsTexture;
struct GraphicsObject;
struct GraphicsShader;
struct GraphicsMaterial;

// Where a window-backed target shows what it draws: each finished pass hands the picture
// (BGRA, top row first) to the window.
class GraphicsPresentationSurface {
 public:
  virtual ~GraphicsPresentationSurface() = default;
  virtual void presentFrame(const std::uint8_t* bgra, int width, int height, int lineSize) = 0;
};

// A drawable a window hands over: the presentation surface in `layer`, the rest zero.
struct GraphicsSurface {
  std::uint64_t reserved0 = 0;
  GraphicsPresentationSurface* layer = nullptr;
  std::uint64_t reserved1 = 0;
  std::uint64_t reserved2 = 0;
};

using GraphicsLogCallback = void (*)(int level, const char* text);

struct GraphicsCreateInfo {
  std::uint64_t reserved0 = 0;
  std::uint32_t version = 4;
  std::uint32_t queuePriority = 2;  // 1..4
  std::uint64_t reserved1 = 0;
  GraphicsLogCallback log = nullptr;
};

struct GraphicsTargetCreateInfo {
  GraphicsRenderer* renderer = nullptr;
  GraphicsSurface surface;
  int kind = 2;
  int reserved = 0;
};

struct GraphicsTextureDesc {
  GraphicsRenderer* renderer = nullptr;
  int values[4] = {1, 1, 0, 1};
};

// A read-back picture: BGRA (format 28), top row first; empty while `pixels` is null.
struct GraphicsFrame {
  int width = 0;
  int height = 0;
  int format = 0;
  int lineSize = 0;
  std::uint8_t* pixels = nullptr;
  std::uint64_t token = 0;
};

struct GraphicsShaderParameter {
  const char* name = nullptr;
  int floats = 4;
};

struct GraphicsShaderDesc {
  GraphicsRenderer* renderer = nullptr;
  const char* name = nullptr;
  const char* vertexSource = nullptr;
  const char* fragmentSource = nullptr;
  const GraphicsShaderParameter* parameters = nullptr;
  int parameterCount = 0;
};

// Texture formats beyond FFmpeg's pixel formats.
inline constexpr int kGraphicsFormatBgra = 28;
inline constexpr int kGraphicsFormatWrapNative = 255;
inline constexpr int kGraphicsRectFlags = 9;

#endif  // ZEPH_AV_GRAPHICS_GRAPHICS_TYPES_H
