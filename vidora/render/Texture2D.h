#ifndef VIDORA_RENDER_TEXTURE2D_H
#define VIDORA_RENDER_TEXTURE2D_H

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <vector>

#include "render/PipelineCache.h"
#include "render/PixelFormatLayout.h"

namespace vidora::render {

class MetalRenderer;

// One picture source of a renderer: the GPU planes of a picture in one pixel format, and the
// pair of pipelines (normal and split) that draw that format.
class Texture2D {
 public:
  explicit Texture2D(MetalRenderer& renderer);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  // Uploads one picture; planes rebuild when size or format change. For GRAPHICS_TEXTURE the
  // first plane pointer carries the caller's GL texture name. Returns 1, or 0 when the planes
  // could not be made or a plane's rows are shorter than its width.
  int UpdateTexture(int width, int height, int32_t format, const int32_t* linesizes,
                    void* const* planes, void* reserved);
  // Writes a block into one plane, clipped to it. Returns 0 for a plane it does not have or
  // rows shorter than the block.
  int UpdateGraphicsTexture(int plane, int x, int y, int w, int h, int stride, const uint8_t* data);
  void Reset();
  void Clear();

  int GetTextures(const GLuint** slots) const;
  const PipelineState* GetPipeline() const { return pipeline_; }
  const PipelineState* GetPipelineEx() const { return splitPipeline_; }
  int32_t GetPixelFormat() const { return format_; }
  int64_t width() const { return width_; }
  int64_t height() const { return height_; }

 private:
  bool RebuildPlanes(int width, int height, void* const* planes);
  void ReleasePlanes();
  bool UploadPlanes(const int32_t* linesizes, void* const* planes);
  void ExpandToRgba(const uint8_t* source, int sourceStride, int pixelsPerRow, int rows);

  int64_t width_ = 0;
  int64_t height_ = 0;
  int32_t format_ = -1;
  MetalRenderer& renderer_;
  std::array<GLuint, 4> planes_{};
  std::array<PlaneLayout, 4> layouts_{};
  bool ownsPlanes_ = true;
  const PipelineState* pipeline_ = nullptr;
  const PipelineState* splitPipeline_ = nullptr;
  int planeCount_ = 0;
  std::vector<uint8_t> conversion_;  // RGB24/BGR24 expanded to four bytes per pixel
  std::vector<uint8_t> repack_;
  int sampleCount_;
};

}  // namespace vidora::render

#endif  // VIDORA_RENDER_TEXTURE2D_H
