#ifndef VIDORA_RENDER_MODELGEOMETRY_H
#define VIDORA_RENDER_MODELGEOMETRY_H

#include <vector>

#include "vidora/xrenderer.h"

namespace vidora::render {

enum class ModelKind { Quad = 0, Sphere = 1 };

constexpr int kQuadVertexCount = 6;
constexpr int kSphereVertexCount = 15552;  // 36 bands x 72 segments x 6
constexpr float kSphereRadius = 50.0f;

// The built-in tables; the sphere is built on the first call and never freed.
const std::vector<XVertex>& QuadVertices();
const std::vector<XVertex>& SphereVertices();

// Copy of the kind's table with its texture coordinates rewritten for the behave bits:
// 8 mirrors horizontally, 16 vertically, then at most one of 4 (quarter turn), 2 (half turn),
// 1 (quarter turn the other way).
std::vector<XVertex> BehavedVertices(ModelKind kind, int behave);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_MODELGEOMETRY_H
