#include "render/ShaderStages.h"

namespace vidora::render {
namespace {

// The vertex stage works in the renderer's clip space (depth 0..w, y up, framebuffer row 0 at
// the top) and converts at the end: depth to GL's -w..w, and y flipped when drawing into a
// framebuffer whose memory is read top row first.
constexpr const char* kVertexStage = R"(#version 300 es
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 reverse;
layout(location = 2) in vec4 texcoord;

layout(std140) uniform VSUniforms {
  mat4 worldMat;
  mat4 viewMat;
  mat4 projMat;
  vec4 params;
  vec4 tilingOffset;
};
uniform float flipY;

out vec4 vTexcoord;
out vec4 vReverse;

void main() {
  vec4 clip = projMat * viewMat * worldMat * position;
  clip.z = 2.0 * clip.z - clip.w;
  clip.y = clip.y * flipY;
  gl_Position = clip;

  vec4 tc = vec4(texcoord.xy, texcoord.xy);
  tc.xy = tc.xy * tilingOffset.xy + tilingOffset.zw;
  if (params.z > 1.5) {
    float tiledY = tc.y;
    tc.y = 0.5 * tiledY;
    tc.w = 0.5 + 0.5 * tiledY;
  } else if (params.z > 0.5) {
    float tiledX = tc.x;
    tc.x = 0.5 * tiledX;
    tc.z = 0.5 + 0.5 * tiledX;
  }
  vTexcoord = tc;
  vReverse = reverse;
}
)";

constexpr const char* kFragmentPrologue = R"(#version 300 es
precision highp float;

in vec4 vTexcoord;
in vec4 vReverse;

layout(std140) uniform PSUniforms {
  vec4 OFFSET;
  vec4 RCOEFF;
  vec4 GCOEFF;
  vec4 BCOEFF;
  vec4 COLOR;
};
uniform sampler2D plane0;
uniform sampler2D plane1;
uniform sampler2D plane2;

out vec4 fragColor;

vec4 convertYuv(float y, float u, float v) {
  vec3 yuv = vec3(y, u, v) + OFFSET.xyz;
  return vec4(dot(yuv, RCOEFF.xyz), dot(yuv, GCOEFF.xyz), dot(yuv, BCOEFF.xyz), 1.0);
}
)";

const char* FamilyColorFunction(ShaderFamily family) {
  switch (family) {
    case ShaderFamily::ThreePlaneYuv:
      return "vec4 familyColor(vec2 tc) { return convertYuv(texture(plane0, tc).r, "
             "texture(plane1, tc).r, texture(plane2, tc).r); }\n";
    case ShaderFamily::Yuyv:
      return "vec4 familyColor(vec2 tc) { vec4 c = texture(plane1, tc); "
             "return convertYuv(texture(plane0, tc).r, c.g, c.a); }\n";
    case ShaderFamily::Uyvy:
      return "vec4 familyColor(vec2 tc) { vec4 c = texture(plane1, tc); "
             "return convertYuv(texture(plane0, tc).g, c.r, c.b); }\n";
    case ShaderFamily::Nv12:
      return "vec4 familyColor(vec2 tc) { vec4 c = texture(plane1, tc); "
             "return convertYuv(texture(plane0, tc).r, c.r, c.g); }\n";
    case ShaderFamily::Nv21:
      return "vec4 familyColor(vec2 tc) { vec4 c = texture(plane1, tc); "
             "return convertYuv(texture(plane0, tc).r, c.g, c.r); }\n";
    case ShaderFamily::Gray:
      return "vec4 familyColor(vec2 tc) { float r = texture(plane0, tc).r; "
             "return vec4(r, r, r, 1.0); }\n";
    case ShaderFamily::Rgba:
      return "vec4 familyColor(vec2 tc) { return texture(plane0, tc); }\n";
    case ShaderFamily::Bgra:
      return "vec4 familyColor(vec2 tc) { return texture(plane0, tc).bgra; }\n";
    case ShaderFamily::Argb:
      return "vec4 familyColor(vec2 tc) { return texture(plane0, tc).gbar; }\n";
    case ShaderFamily::Abgr:
      return "vec4 familyColor(vec2 tc) { return texture(plane0, tc).abgr; }\n";
    case ShaderFamily::AlphaMask:
      return "vec4 familyColor(vec2 tc) { return vec4(1.0, 1.0, 1.0, texture(plane0, tc).r); }\n";
    case ShaderFamily::None:
      break;
  }
  return nullptr;
}

constexpr const char* kNormalMain = R"(
void main() {
  fragColor = familyColor(vTexcoord.xy) * COLOR;
}
)";

// Split pictures carry the colour in one half and a grey alpha matte in the other.
constexpr const char* kSplitMain = R"(
void main() {
  vec4 color = familyColor(vTexcoord.xy);
  vec4 matte = familyColor(vTexcoord.zw);
  color.a = (matte.r + matte.g + matte.b) / 3.0;
  if (vTexcoord.x < 0.001 || vTexcoord.y < 0.001) color.a = 0.0;
  fragColor = color * COLOR;
}
)";

}  // namespace

const std::string& VertexStageSource() {
  static const std::string source = kVertexStage;
  return source;
}

std::string FragmentStageSource(ShaderFamily family, bool split) {
  // The alpha mask has no split stage of its own: split masks draw as grey.
  if (split && family == ShaderFamily::AlphaMask) family = ShaderFamily::Gray;
  const char* colorFunction = FamilyColorFunction(family);
  if (colorFunction == nullptr) return {};
  return std::string(kFragmentPrologue) + colorFunction + (split ? kSplitMain : kNormalMain);
}

}  // namespace vidora::render
