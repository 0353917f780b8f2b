#include "render/ModelGeometry.h"

#include <cmath>

namespace vidora::render {
namespace {

constexpr float kDegreesToRadians = 3.1415926f / 180.0f;
constexpr int kStepDegrees = 5;
constexpr float kStepRadians = 0.08726646f;

XVertex MakeVertex(float x, float y, float z, float u, float v) {
  return XVertex{{x, y, z, 1}, {1, 1, 1, 1}, {u, v, 0, 0}};
}

XVertex SpherePoint(int latitudeDegrees, float latitudeRadians, int longitudeDegrees,
                    float longitudeRadians) {
  const float ring = kSphereRadius * std::sin(latitudeRadians);
  const float height = kSphereRadius * std::cos(latitudeRadians);
  return MakeVertex(ring * std::cos(longitudeRadians), height, ring * std::sin(longitudeRadians),
                    1.0f - static_cast<float>(longitudeDegrees) / 360.0f,
                    static_cast<float>(latitudeDegrees) / 180.0f);
}

std::vector<XVertex> BuildSphere() {
  std::vector<XVertex> vertices;
  vertices.reserve(kSphereVertexCount);
  for (int band = 0; band < 180; band += kStepDegrees) {
    const float b = static_cast<float>(band) * kDegreesToRadians;
    const float b5 = b + kStepRadians;
    for (int segment = 0; segment < 360; segment += kStepDegrees) {
      const float t = static_cast<float>(segment) * kDegreesToRadians;
      const float t5 = t + kStepRadians;
      const int band5 = band + kStepDegrees;
      const int segment5 = segment + kStepDegrees;
      vertices.push_back(SpherePoint(band5, b5, segment5, t5));
      vertices.push_back(SpherePoint(band, b, segment, t));
      vertices.push_back(SpherePoint(band, b, segment5, t5));
      vertices.push_back(SpherePoint(band5, b5, segment5, t5));
      vertices.push_back(SpherePoint(band5, b5, segment, t));
      vertices.push_back(SpherePoint(band, b, segment, t));
    }
  }
  return vertices;
}

}  // namespace

const std::vector<XVertex>& QuadVertices() {
  static const std::vector<XVertex> quad = {
      MakeVertex(0.5f, -0.5f, 0, 1, 1),  MakeVertex(-0.5f, 0.5f, 0, 0, 0),
      MakeVertex(-0.5f, -0.5f, 0, 0, 1), MakeVertex(0.5f, -0.5f, 0, 1, 1),
      MakeVertex(0.5f, 0.5f, 0, 1, 0),   MakeVertex(-0.5f, 0.5f, 0, 0, 0),
  };
  return quad;
}

const std::vector<XVertex>& SphereVertices() {
  static const std::vector<XVertex> sphere = BuildSphere();
  return sphere;
}

std::vector<XVertex> BehavedVertices(ModelKind kind, int behave) {
  std::vector<XVertex> vertices = kind == ModelKind::Quad ? QuadVertices() : SphereVertices();
  for (XVertex& vertex : vertices) {
    float u = vertex.texcoord[0];
    float v = vertex.texcoord[1];
    if (behave & 8) u = 1 - u;
    if (behave & 16) v = 1 - v;
    if (behave & 4) {
      const float oldU = u;
      u = 1 - v;
      v = oldU;
    } else if (behave & 2) {
      u = 1 - u;
      v = 1 - v;
    } else if (behave & 1) {
      const float oldU = u;
      u = v;
      v = 1 - oldU;
    }
    vertex.texcoord[0] = u;
    vertex.texcoord[1] = v;
    vertex.texcoord[2] = 0;
    vertex.texcoord[3] = 0;
  }
  return vertices;
}

}  // namespace vidora::render
