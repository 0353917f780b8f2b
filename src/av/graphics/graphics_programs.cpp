#include "av/graphics/graphics_internal.h"

namespace graphics_internal {

namespace {

// The quad corner (0..1, origin top left) becomes the object's rect in clip space; the
// texture coordinate goes through the object's tiling, offset, rotation and mirror.
constexpr const char* kPictureVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform vec4 rectClip;
uniform mat3 uvTransform;
out vec2 uv;
void main() {
  gl_Position = vec4(mix(rectClip.xy, rectClip.zw, corner), 0.0, 1.0);
  uv = (uvTransform * vec3(corner, 1.0)).xy;
}
)";

constexpr const char* kPictureFragment = R"(#version 330 core
in vec2 uv;
uniform int planeLayout;
uniform sampler2D plane0;
uniform sampler2D plane1;
uniform sampler2D plane2;
uniform float sampleScale;
uniform mat3 yuvMatrix;
uniform vec3 yuvOffset;
uniform float lumaWidth;
uniform vec4 mixColor;
out vec4 color;
vec3 toRgb(vec3 yuv) { return clamp(yuvMatrix * (yuv - yuvOffset), 0.0, 1.0); }
void main() {
  vec4 rgba;
  if (planeLayout == 0) {
    rgba = texture(plane0, uv);
  } else if (planeLayout == 6) {
    float y = texture(plane0, uv).r;
    rgba = vec4(toRgb(vec3(y, 0.5, 0.5)), 1.0);
  } else if (planeLayout == 4 || planeLayout == 5) {
    float x = clamp(uv.x, 0.0, 1.0) * lumaWidth;
    ivec2 size = textureSize(plane0, 0);
    ivec2 texel = ivec2(min(int(x) / 2, size.x - 1), clamp(int(uv.y * float(size.y)), 0, size.y - 1));
    vec4 p = texelFetch(plane0, texel, 0);
    bool odd = (int(x) % 2) == 1;
    vec3 yuv = planeLayout == 4 ? vec3(odd ? p.b : p.r, p.g, p.a)
                                : vec3(odd ? p.a : p.g, p.r, p.b);
    rgba = vec4(toRgb(yuv), 1.0);
  } else {
    float y = texture(plane0, uv).r * sampleScale;
    vec2 c;
    if (planeLayout == 1) {
      c = vec2(texture(plane1, uv).r, texture(plane2, uv).r) * sampleScale;
    } else if (planeLayout == 2) {
      c = texture(plane1, uv).rg;
    } else {
      c = texture(plane1, uv).gr;
    }
    rgba = vec4(toRgb(vec3(y, c)), 1.0);
  }
  color = rgba * mixColor;
}
)";

}  // namespace

GLuint compileProgram(GraphicsRenderer* renderer, const char* vertexSource,
                      const char* fragmentSource) {
  QOpenGLExtraFunctions* gl = renderer->gl;
  auto compile = [&](GLenum kind, const char* source) -> GLuint {
    GLuint shader = gl->glCreateShader(kind);
    gl->glShaderSource(shader, 1, &source, nullptr);
    gl->glCompileShader(shader);
    GLint ok = 0;
    gl->glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
      char text[1024] = {};
      gl->glGetShaderInfoLog(shader, sizeof(text), nullptr, text);
      logLine(renderer, 3, std::string("shader compile failed: ") + text);
      gl->glDeleteShader(shader);
      return 0;
    }
    return shader;
  };
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) gl->glDeleteShader(vertex);
    if (fragment != 0) gl->glDeleteShader(fragment);
    return 0;
  }
  GLuint program = gl->glCreateProgram();
  gl->glAttachShader(program, vertex);
  gl->glAttachShader(program, fragment);
  gl->glLinkProgram(program);
  gl->glDeleteShader(vertex);
  gl->glDeleteShader(fragment);
  GLint linked = 0;
  gl->glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == 0) {
    char text[1024] = {};
    gl->glGetProgramInfoLog(program, sizeof(text), nullptr, text);
    logLine(renderer, 3, std::string("program link failed: ") + text);
    gl->glDeleteProgram(program);
    return 0;
  }
  return program;
}

bool buildPictureProgram(GraphicsRenderer* renderer) {
  GraphicsPictureProgram& p = renderer->picture;
  p.program = compileProgram(renderer, kPictureVertex, kPictureFragment);
  if (p.program == 0) return false;
  QOpenGLExtraFunctions* gl = renderer->gl;
  p.rect = gl->glGetUniformLocation(p.program, "rectClip");
  p.uv = gl->glGetUniformLocation(p.program, "uvTransform");
  p.layout = gl->glGetUniformLocation(p.program, "planeLayout");
  p.planes[0] = gl->glGetUniformLocation(p.program, "plane0");
  p.planes[1] = gl->glGetUniformLocation(p.program, "plane1");
  p.planes[2] = gl->glGetUniformLocation(p.program, "plane2");
  p.sampleScale = gl->glGetUniformLocation(p.program, "sampleScale");
  p.yuvMatrix = gl->glGetUniformLocation(p.program, "yuvMatrix");
  p.yuvOffset = gl->glGetUniformLocation(p.program, "yuvOffset");
  p.lumaWidth = gl->glGetUniformLocation(p.program, "lumaWidth");
  p.mix = gl->glGetUniformLocation(p.program, "mixColor");
  return true;
}

}  // namespace graphics_internal
