#ifndef VIDORA_RENDER_UNIFORMGROUP_H
#define VIDORA_RENDER_UNIFORMGROUP_H

#include <GLES3/gl3.h>

#include <array>

#include "render/Matrix4.h"

namespace vidora::render {

// Vertex-stage uniforms, std140 layout of the VSUniforms block.
struct VSUniforms {
  Matrix4 worldMat;
  Matrix4 viewMat;
  Matrix4 projMat;
  std::array<float, 4> params;        // z = split mode
  std::array<float, 4> tilingOffset;  // xy scale, zw offset
};
static_assert(sizeof(VSUniforms) == 224);

// Fragment-stage uniforms, std140 layout of the PSUniforms block.
struct PSUniforms {
  std::array<float, 4> offset;
  std::array<float, 4> rCoeff;
  std::array<float, 4> gCoeff;
  std::array<float, 4> bCoeff;
  std::array<float, 4> color;
};
static_assert(sizeof(PSUniforms) == 80);

// The two uniform buffers of one draw. Groups are pooled by the renderer and reused frame
// after frame; each draw of a frame has a group of its own.
class UniformGroup {
 public:
  UniformGroup();
  ~UniformGroup();
  UniformGroup(const UniformGroup&) = delete;
  UniformGroup& operator=(const UniformGroup&) = delete;

  void Write(const VSUniforms& vertex, const PSUniforms& fragment);
  void Bind() const;

  bool inUse = false;

 private:
  GLuint vertexBuffer_ = 0;
  GLuint fragmentBuffer_ = 0;
};

}  // namespace vidora::render

#endif  // VIDORA_RENDER_UNIFORMGROUP_H
