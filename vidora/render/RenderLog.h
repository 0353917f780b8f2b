#ifndef VIDORA_RENDER_RENDERLOG_H
#define VIDORA_RENDER_RENDERLOG_H

namespace vidora::render {

// Error lines of the renderer family (shader compilation, context creation).
void RenderLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vidora::render

#endif  // VIDORA_RENDER_RENDERLOG_H
