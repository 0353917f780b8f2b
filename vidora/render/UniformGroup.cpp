#include "render/UniformGroup.h"

#include "render/ShaderStages.h"

namespace vidora::render {

UniformGroup::UniformGroup() {
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, vertexBuffer_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(VSUniforms), nullptr, GL_DYNAMIC_DRAW);
  glGenBuffers(1, &fragmentBuffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, fragmentBuffer_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(PSUniforms), nullptr, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

UniformGroup::~UniformGroup() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &fragmentBuffer_);
}

void UniformGroup::Write(const VSUniforms& vertex, const PSUniforms& fragment) {
  glBindBuffer(GL_UNIFORM_BUFFER, vertexBuffer_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof vertex, &vertex);
  glBindBuffer(GL_UNIFORM_BUFFER, fragmentBuffer_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof fragment, &fragment);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void UniformGroup::Bind() const {
  glBindBufferBase(GL_UNIFORM_BUFFER, kVertexUniformBinding, vertexBuffer_);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFragmentUniformBinding, fragmentBuffer_);
}

}  // namespace vidora::render
