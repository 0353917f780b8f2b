#ifndef VIDORA_RENDER_PIPELINECACHE_H
#define VIDORA_RENDER_PIPELINECACHE_H

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vidora::render {

// A linked program with its uniform blocks and samplers bound to the renderer's fixed slots;
// blending is set by the renderer for every draw.
struct PipelineState {
  GLuint program = 0;
  GLint flipYLocation = -1;
};

// Process-wide cache keyed by format, sample count and split flag. Programs live in the shared
// device's share group, so one compiled program serves every renderer; entries (failed ones
// included) stay until the process ends. Needs a current context of the device.
const PipelineState* CachedPipelineState(int32_t format, int sampleCount, bool split);

// Compiles and links one program; null on failure, which is logged.
std::unique_ptr<PipelineState> CreatePipelineState(const std::string& vertexSource,
                                                   const std::string& fragmentSource);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_PIPELINECACHE_H
