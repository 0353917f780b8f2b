#ifndef VIDORA_RENDER_PROJECTION_H
#define VIDORA_RENDER_PROJECTION_H

#include "render/Matrix4.h"

namespace vidora::render {

// Projections in the renderer's clip space (depth 0..1 for the orthographic view); width and
// height are the target's pixel size.
Matrix4 OrthographicMatrix(double width, double height, float size, float nearZ, float farZ);
// Every perspective view has a fixed 60-degree vertical field of view.
Matrix4 PerspectiveMatrix(double width, double height, float nearZ, float farZ);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_PROJECTION_H
