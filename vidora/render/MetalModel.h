#ifndef VIDORA_RENDER_METALMODEL_H
#define VIDORA_RENDER_METALMODEL_H

#include <GLES3/gl3.h>

#include <cstddef>
#include <map>

#include "render/Matrix4.h"
#include "render/ModelGeometry.h"
#include "vidora/xrenderer.h"

namespace vidora::render {

// One drawable model of a renderer (the quad, the sphere or a registered mesh) with its model
// transform and one vertex buffer per texture-coordinate transform ("behave") ever asked for.
// Keeps the name the renderer family has always used; its buffers are GL buffer objects and
// need the renderer's context current.
class MetalModel {
 public:
  MetalModel();
  ~MetalModel();
  MetalModel(const MetalModel&) = delete;
  MetalModel& operator=(const MetalModel&) = delete;

  void Load(ModelKind kind);
  void Load(const Mesh& mesh);
  void SetBehave(int behave);

  void SetPosition(float x, float y, float z);
  void SetRotation(float angleRadians, float x, float y, float z);
  void SetScale(float x, float y, float z);
  Matrix4 GetWorldMatrix() const;

  // The buffer of the current behave (0 when there is none) and the vertex count.
  int GetVertexBuffer(GLuint* buffer);
  size_t BufferCount() const { return buffers_.size(); }

 private:
  static GLuint CreateBuffer(const XVertex* vertices, int count);

  ModelKind kind_ = ModelKind::Quad;
  Matrix4 translation_ = Matrix4::Identity();
  Matrix4 rotation_ = Matrix4::Identity();
  Matrix4 scale_ = Matrix4::Identity();
  int behave_ = 0;
  std::map<int, GLuint> buffers_;
  int vertexCount_ = 0;
};

}  // namespace vidora::render

#endif  // VIDORA_RENDER_METALMODEL_H
