#include "render/MetalModel.h"

#include <cmath>

namespace vidora::render {

MetalModel::MetalModel() {
  SphereVertices();  // build the shared table before any model can be drawn
}

MetalModel::~MetalModel() {
  for (auto& [behave, buffer] : buffers_) {
    if (buffer != 0) glDeleteBuffers(1, &buffer);
  }
}

GLuint MetalModel::CreateBuffer(const XVertex* vertices, int count) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  if (buffer == 0) return 0;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * sizeof(XVertex), vertices,
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return buffer;
}

void MetalModel::Load(ModelKind kind) {
  kind_ = kind;
  SetBehave(0);
}

void MetalModel::Load(const Mesh& mesh) {
  const int count = mesh.vertices != nullptr && mesh.vertexCount > 0 ? mesh.vertexCount : 0;
  GLuint& slot = buffers_[behave_];
  if (slot != 0) glDeleteBuffers(1, &slot);
  slot = count > 0 ? CreateBuffer(mesh.vertices, count) : 0;
  vertexCount_ = slot != 0 ? count : 0;
}

void MetalModel::SetBehave(int behave) {
  vertexCount_ = kind_ == ModelKind::Quad ? kQuadVertexCount : kSphereVertexCount;
  behave_ = behave;
  if (buffers_.contains(behave)) return;
  const std::vector<XVertex> vertices = BehavedVertices(kind_, behave);
  buffers_[behave] = CreateBuffer(vertices.data(), static_cast<int>(vertices.size()));
}

void MetalModel::SetPosition(float x, float y, float z) {
  translation_ = Matrix4::FromColumns({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1});
}

void MetalModel::SetRotation(float angle, float x, float y, float z) {
  const float inverseLength = FastInverseSqrt(x * x + y * y + z * z);
  x *= inverseLength;
  y *= inverseLength;
  z *= inverseLength;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float k = 1 - c;
  rotation_ = Matrix4::FromColumns({c + x * x * k, x * y * k + z * s, x * z * k - y * s, 0},
                                   {x * y * k - z * s, c + y * y * k, y * z * k + x * s, 0},
                                   {x * z * k + y * s, y * z * k - x * s, c + z * z * k, 0},
                                   {0, 0, 0, 1});
}

void MetalModel::SetScale(float x, float y, float z) {
  scale_ = Matrix4::FromColumns({x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}, {0, 0, 0, 1});
}

Matrix4 MetalModel::GetWorldMatrix() const { return translation_ * rotation_ * scale_; }

int MetalModel::GetVertexBuffer(GLuint* buffer) {
  *buffer = buffers_[behave_];
  return vertexCount_;
}

}  // namespace vidora::render
