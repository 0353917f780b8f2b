#ifndef VIDORA_RENDER_SHADERSTAGES_H
#define VIDORA_RENDER_SHADERSTAGES_H

#include <string>

#include "render/PixelFormatLayout.h"

namespace vidora::render {

// Uniform block binding points: the vertex uniforms and the fragment uniforms.
constexpr unsigned kVertexUniformBinding = 0;
constexpr unsigned kFragmentUniformBinding = 1;
constexpr int kMaxPlanes = 3;

// The GLSL ES 3.00 text of the vertex stage shared by every format.
const std::string& VertexStageSource();
// The fragment stage of a family, normal or split; empty for ShaderFamily::None.
std::string FragmentStageSource(ShaderFamily family, bool split);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_SHADERSTAGES_H
