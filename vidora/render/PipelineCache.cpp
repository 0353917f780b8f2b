#include "render/PipelineCache.h"

#include <map>
#include <memory>
#include <mutex>

#include "render/RenderLog.h"
#include "render/ShaderStages.h"

namespace vidora::render {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return log.c_str();
}

GLuint CompileStage(GLenum type, const std::string& source) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    RenderLogError("Error: %s", InfoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

void BindFixedSlots(GLuint program) {
  const GLuint vertexBlock = glGetUniformBlockIndex(program, "VSUniforms");
  if (vertexBlock != GL_INVALID_INDEX) glUniformBlockBinding(program, vertexBlock, kVertexUniformBinding);
  const GLuint fragmentBlock = glGetUniformBlockIndex(program, "PSUniforms");
  if (fragmentBlock != GL_INVALID_INDEX) {
    glUniformBlockBinding(program, fragmentBlock, kFragmentUniformBinding);
  }
  glUseProgram(program);
  const char* samplers[kMaxPlanes] = {"plane0", "plane1", "plane2"};
  for (int unit = 0; unit < kMaxPlanes; ++unit) {
    const GLint location = glGetUniformLocation(program, samplers[unit]);
    if (location >= 0) glUniform1i(location, unit);
  }
}

std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<uint64_t, std::unique_ptr<PipelineState>>& Cache() {
  static std::map<uint64_t, std::unique_ptr<PipelineState>> cache;
  return cache;
}

}  // namespace

std::unique_ptr<PipelineState> CreatePipelineState(const std::string& vertexSource,
                                         const std::string& fragmentSource) {
  GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = vertex != 0 ? CompileStage(GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    RenderLogError("Failed to create pipeline state: %s", InfoLog(program, true).c_str());
    glDeleteProgram(program);
    return nullptr;
  }
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  BindFixedSlots(program);
  glUseProgram(static_cast<GLuint>(previous));
  return std::make_unique<PipelineState>(
      PipelineState{program, glGetUniformLocation(program, "flipY")});
}

const PipelineState* CachedPipelineState(int32_t format, int sampleCount, bool split) {
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(format)) << 32) |
                       (static_cast<uint64_t>(static_cast<uint16_t>(sampleCount)) << 16) |
                       (split ? 1u : 0u);
  std::lock_guard lock(CacheMutex());
  auto& cache = Cache();
  if (auto found = cache.find(key); found != cache.end()) return found->second.get();
  const std::string fragment = FragmentStageSource(ShaderFamilyOf(format), split);
  std::unique_ptr<PipelineState> state =
      fragment.empty() ? nullptr : CreatePipelineState(VertexStageSource(), fragment);
  return cache.emplace(key, std::move(state)).first->second.get();
}

}  // namespace vidora::render
