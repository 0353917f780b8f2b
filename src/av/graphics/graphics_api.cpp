#include "av/graphics/graphics_api.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <QGuiApplication>
#include <QSurfaceFormat>

#include <algorithm>
#include <cstring>

#include "av/graphics/graphics_faults.h"
#include "av/graphics/graphics_internal.h"

using graphics_internal::logLine;
using graphics_internal::takeGlResult;

namespace {

constexpr int kFailed = -1;
constexpr int kUnknownParameter = -4;
constexpr int kDeviceLost = -5;
constexpr int kOutOfDeviceMemory = -6;
constexpr int kSubmitUploadFailed = 2;
constexpr int kMaterialValueBytes = 16;
constexpr GLenum kGlContextLost = 0x0507;

// Colour matrix codes of the picture objects: 1 BT.601 limited range, 2 BT.709 limited
// range, 3 BT.709 full range; anything else BT.601 limited range. Formats that carry full
// range themselves (the J formats) always convert as full range.
struct YuvConversion {
  std::array<float, 9> matrix;  // column-major
  std::array<float, 3> offset;
};

YuvConversion yuvConversion(int colorMatrix, bool formatFullRange) {
  const bool bt709 = colorMatrix == 2 || colorMatrix == 3;
  const bool fullRange = formatFullRange || colorMatrix == 3;
  const double kr = bt709 ? 0.2126 : 0.299;
  const double kb = bt709 ? 0.0722 : 0.114;
  const double kg = 1.0 - kr - kb;
  const double ys = fullRange ? 1.0 : 255.0 / 219.0;
  const double cs = fullRange ? 1.0 : 255.0 / 224.0;
  const auto f = [](double v) { return static_cast<float>(v); };
  YuvConversion c{};
  // Columns: Y, Cb, Cr.
  c.matrix = {f(ys), f(ys), f(ys),
              0.f, f(-cs * 2.0 * kb * (1.0 - kb) / kg), f(cs * 2.0 * (1.0 - kb)),
              f(cs * 2.0 * (1.0 - kr)), f(-cs * 2.0 * kr * (1.0 - kr) / kg), 0.f};
  c.offset = {fullRange ? 0.f : 16.f / 255.f, 128.f / 255.f, 128.f / 255.f};
  return c;
}

// u' = a u + b v + c, v' = d u + e v + f, kept as rows.
struct UvAffine {
  double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
  // this after other: applies `other` first.
  UvAffine after(const UvAffine& o) const {
    return {a * o.a + b * o.d, a * o.b + b * o.e, a * o.c + b * o.f + c,
            d * o.a + e * o.d, d * o.b + e * o.e, d * o.c + e * o.f + f};
  }
};

// Where a point of the drawn rect (origin top left) reads the texture: tiling and offset
// first, then the mirror of the shown picture, then the quarter turns clockwise.
UvAffine objectUv(const GraphicsObject& object, bool textureBottomUp) {
  UvAffine uv{object.tiling[0], 0, object.offset[0], 0, object.tiling[1], object.offset[1]};
  if ((object.behave & 8) != 0) uv = UvAffine{-1, 0, 1, 0, 1, 0}.after(uv);
  if ((object.behave & 1) != 0) uv = UvAffine{0, 1, 0, -1, 0, 1}.after(uv);
  if ((object.behave & 2) != 0) uv = UvAffine{-1, 0, 1, 0, -1, 1}.after(uv);
  if ((object.behave & 4) != 0) uv = UvAffine{0, -1, 1, 1, 0, 0}.after(uv);
  if (textureBottomUp) uv = UvAffine{1, 0, 0, 0, -1, 1}.after(uv);
  return uv;
}

std::array<float, 4> clipRect(const GraphicsTarget& target, const QRect& rect) {
  const float w = static_cast<float>(target.width);
  const float h = static_cast<float>(target.height);
  return {2.f * rect.x() / w - 1.f, 1.f - 2.f * rect.y() / h,
          2.f * (rect.x() + rect.width()) / w - 1.f, 1.f - 2.f * (rect.y() + rect.height()) / h};
}

bool current(GraphicsRenderer* renderer) {
  return renderer != nullptr && renderer->context && renderer->context->isValid();
}

void configureTexture(QOpenGLExtraFunctions* gl, GLuint texture) {
  gl->glBindTexture(GL_TEXTURE_2D, texture);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

struct PlaneUpload {
  GLint internalFormat;
  GLenum format;
  GLenum type;
  int bytesPerTexel;
  int width;
  int height;
};

// Uploads one plane whose rows are `lineSize` bytes apart.
void uploadPlane(GraphicsTexture* texture, int index, const PlaneUpload& plane,
                 const void* data, int lineSize) {
  QOpenGLExtraFunctions* gl = texture->renderer->gl;
  if (texture->planes[index] == 0) {
    gl->glGenTextures(1, &texture->planes[index]);
    configureTexture(gl, texture->planes[index]);
  }
  gl->glBindTexture(GL_TEXTURE_2D, texture->planes[index]);
  gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> packed;
  const int rowBytes = plane.width * plane.bytesPerTexel;
  if (lineSize <= 0) lineSize = rowBytes;
  if (lineSize % plane.bytesPerTexel != 0) {
    packed.resize(static_cast<std::size_t>(rowBytes) * plane.height);
    for (int row = 0; row < plane.height; ++row) {
      std::memcpy(packed.data() + static_cast<std::size_t>(row) * rowBytes,
                  static_cast<const std::uint8_t*>(data) + static_cast<std::size_t>(row) * lineSize,
                  rowBytes);
    }
    data = packed.data();
    lineSize = rowBytes;
  }
  gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, lineSize / plane.bytesPerTexel);
  gl->glTexImage2D(GL_TEXTURE_2D, 0, plane.internalFormat, plane.width, plane.height, 0,
                   plane.format, plane.type, data);
  gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// How each taken pixel format is laid out in planes; false for a format the layer lacks.
bool describeFormat(int format, int width, int height, GraphicsTexture* texture,
                    std::vector<PlaneUpload>* planes) {
  const int halfW = (width + 1) / 2;
  const int halfH = (height + 1) / 2;
  texture->sampleScale = 1.f;
  texture->fullRange = false;
  auto rgba = [&](GLenum glFormat, GLenum type, int bytes) {
    texture->layout = GraphicsPlaneLayout::Rgba;
    planes->push_back({GL_RGBA8, glFormat, type, bytes, width, height});
  };
  auto planar = [&](int chromaW, int chromaH, bool full) {
    texture->layout = GraphicsPlaneLayout::Planar;
    texture->fullRange = full;
    planes->push_back({GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, width, height});
    planes->push_back({GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, chromaW, chromaH});
    planes->push_back({GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, chromaW, chromaH});
  };
  switch (format) {
    case AV_PIX_FMT_BGRA: rgba(GL_BGRA, GL_UNSIGNED_BYTE, 4); return true;
    case AV_PIX_FMT_RGBA: rgba(GL_RGBA, GL_UNSIGNED_BYTE, 4); return true;
    case AV_PIX_FMT_ARGB: rgba(GL_BGRA, GL_UNSIGNED_INT_8_8_8_8, 4); return true;
    case AV_PIX_FMT_ABGR: rgba(GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, 4); return true;
    case AV_PIX_FMT_RGB24: rgba(GL_RGB, GL_UNSIGNED_BYTE, 3); return true;
    case AV_PIX_FMT_BGR24: rgba(GL_BGR, GL_UNSIGNED_BYTE, 3); return true;
    case AV_PIX_FMT_YUV420P: planar(halfW, halfH, false); return true;
    case AV_PIX_FMT_YUVJ420P: planar(halfW, halfH, true); return true;
    case AV_PIX_FMT_YUV422P: planar(halfW, height, false); return true;
    case AV_PIX_FMT_YUVJ422P: planar(halfW, height, true); return true;
    case AV_PIX_FMT_YUV444P: planar(width, height, false); return true;
    case AV_PIX_FMT_YUVJ444P: planar(width, height, true); return true;
    case AV_PIX_FMT_YUV420P10LE:
      texture->layout = GraphicsPlaneLayout::Planar;
      texture->sampleScale = 65535.f / 1023.f;
      planes->push_back({GL_R16, GL_RED, GL_UNSIGNED_SHORT, 2, width, height});
      planes->push_back({GL_R16, GL_RED, GL_UNSIGNED_SHORT, 2, halfW, halfH});
      planes->push_back({GL_R16, GL_RED, GL_UNSIGNED_SHORT, 2, halfW, halfH});
      return true;
    case AV_PIX_FMT_NV12:
    case AV_PIX_FMT_NV21:
      texture->layout = format == AV_PIX_FMT_NV12 ? GraphicsPlaneLayout::SemiPlanar
                                                  : GraphicsPlaneLayout::SemiPlanarSwapped;
      planes->push_back({GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, width, height});
      planes->push_back({GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2, halfW, halfH});
      return true;
    case AV_PIX_FMT_YUYV422:
    case AV_PIX_FMT_UYVY422:
      texture->layout =
          format == AV_PIX_FMT_YUYV422 ? GraphicsPlaneLayout::Yuyv : GraphicsPlaneLayout::Uyvy;
      planes->push_back({GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, halfW, height});
      return true;
    case AV_PIX_FMT_GRAY8:
      texture->layout = GraphicsPlaneLayout::Gray;
      texture->fullRange = true;
      planes->push_back({GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, width, height});
      return true;
    default: return false;
  }
}

void drawPicture(GraphicsRenderer* renderer, GraphicsTarget* target, GraphicsObject* object,
                 GraphicsTexture* texture) {
  QOpenGLExtraFunctions* gl = renderer->gl;
  const GraphicsPictureProgram& p = renderer->picture;
  const auto rect = clipRect(*target, object->rect);
  gl->glUniform4f(p.rect, rect[0], rect[1], rect[2], rect[3]);
  const UvAffine uv = objectUv(*object, texture->wrapped != 0);
  const float uvMatrix[9] = {float(uv.a), float(uv.d), 0.f, float(uv.b), float(uv.e), 0.f,
                             float(uv.c), float(uv.f), 1.f};
  gl->glUniformMatrix3fv(p.uv, 1, GL_FALSE, uvMatrix);
  const GraphicsPlaneLayout layout =
      texture->wrapped != 0 ? GraphicsPlaneLayout::Rgba : texture->layout;
  gl->glUniform1i(p.layout, static_cast<int>(layout));
  const YuvConversion conversion = yuvConversion(object->colorMatrix, texture->fullRange);
  gl->glUniformMatrix3fv(p.yuvMatrix, 1, GL_FALSE, conversion.matrix.data());
  gl->glUniform3f(p.yuvOffset, conversion.offset[0], conversion.offset[1], conversion.offset[2]);
  gl->glUniform1f(p.sampleScale, texture->sampleScale);
  gl->glUniform1f(p.lumaWidth, static_cast<float>(texture->width));
  gl->glUniform4f(p.mix, object->mix[0], object->mix[1], object->mix[2], object->mix[3]);
  for (int i = 0; i < 3; ++i) {
    gl->glActiveTexture(GL_TEXTURE0 + i);
    gl->glBindTexture(GL_TEXTURE_2D, i == 0 && texture->wrapped != 0 ? texture->wrapped
                                                                      : texture->planes[i]);
    gl->glUniform1i(p.planes[i], i);
  }
  gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

bool drawable(GraphicsRenderer* renderer, GraphicsTexture* texture) {
  return current(renderer) && renderer->current != nullptr && texture != nullptr &&
         (texture->wrapped != 0 || texture->hasContent);
}

void applyClip(GraphicsTarget* target) {
  QOpenGLExtraFunctions* gl = target->renderer->gl;
  if (target->clips.empty()) {
    gl->glDisable(GL_SCISSOR_TEST);
    return;
  }
  const QRect& clip = target->clips.back();
  gl->glEnable(GL_SCISSOR_TEST);
  gl->glScissor(clip.x(), target->height - clip.y() - clip.height(), clip.width(),
                clip.height());
}

std::unique_ptr<GraphicsReadback> readPixels(GraphicsTarget* target) {
  QOpenGLExtraFunctions* gl = target->renderer->gl;
  auto frame = std::make_unique<GraphicsReadback>();
  frame->width = target->width;
  frame->height = target->height;
  const std::size_t row = static_cast<std::size_t>(target->width) * 4;
  std::vector<std::uint8_t> bottomUp(row * target->height);
  gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl->glReadPixels(0, 0, target->width, target->height, GL_BGRA, GL_UNSIGNED_BYTE,
                   bottomUp.data());
  frame->pixels.resize(bottomUp.size());
  for (int y = 0; y < target->height; ++y) {
    std::memcpy(frame->pixels.data() + row * y,
                bottomUp.data() + row * (target->height - 1 - y), row);
  }
  return frame;
}

}  // namespace

namespace graphics_internal {

int takeGlResult(GraphicsRenderer* renderer) {
  if (!current(renderer)) return kDeviceLost;
  int result = 0;
  for (GLenum error = renderer->gl->glGetError(); error != GL_NO_ERROR;
       error = renderer->gl->glGetError()) {
    if (error == GL_OUT_OF_MEMORY) {
      result = kOutOfDeviceMemory;
    } else if (error == kGlContextLost) {
      return kDeviceLost;
    } else if (result == 0) {
      result = kFailed;
    }
  }
  return result;
}

void logLine(GraphicsRenderer* renderer, int level, const std::string& text) {
  if (renderer != nullptr && renderer->log != nullptr) renderer->log(level, text.c_str());
}

}  // namespace graphics_internal

int Graphics_Create(const GraphicsCreateInfo* info, GraphicsRenderer** renderer) {
  if (info == nullptr || renderer == nullptr) return kFailed;
  *renderer = nullptr;
  if (const int fault = GraphicsFaults::take(GraphicsOperation::Create)) return fault;
  if (QGuiApplication::instance() == nullptr) return kFailed;
  auto device = std::make_unique<GraphicsRenderer>();
  device->log = info->log;
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setVersion(4, 3);
  device->surface = std::make_unique<QOffscreenSurface>();
  device->surface->setFormat(format);
  device->surface->create();
  device->context = std::make_unique<QOpenGLContext>();
  device->context->setFormat(format);
  if (!device->surface->isValid() || !device->context->create() ||
      !device->context->makeCurrent(device->surface.get())) {
    logLine(device.get(), 3, "no OpenGL 4.3 context could be made current");
    return kFailed;
  }
  device->gl = device->context->extraFunctions();
  QOpenGLExtraFunctions* gl = device->gl;
  if (!graphics_internal::buildPictureProgram(device.get())) return kFailed;
  const float corners[8] = {0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f, 1.f};
  gl->glGenVertexArrays(1, &device->vao);
  gl->glBindVertexArray(device->vao);
  gl->glGenBuffers(1, &device->quad);
  gl->glBindBuffer(GL_ARRAY_BUFFER, device->quad);
  gl->glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  gl->glEnableVertexAttribArray(0);
  gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  gl->glEnableVertexAttribArray(2);  // material shaders read the corner as texture coordinate
  gl->glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  gl->glGenBuffers(1, &device->transforms);
  gl->glGenBuffers(1, &device->parameters);
  gl->glEnable(GL_BLEND);
  gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (const int result = takeGlResult(device.get())) return result;
  *renderer = device.release();
  return 0;
}

void* Graphics_GetNativeResource(GraphicsRenderer* renderer) {
  return renderer != nullptr ? renderer->context.get() : nullptr;
}

void Graphics_Destroy(GraphicsRenderer* renderer) {
  if (renderer == nullptr) return;
  if (current(renderer)) {
    QOpenGLExtraFunctions* gl = renderer->gl;
    gl->glDeleteProgram(renderer->picture.program);
    gl->glDeleteBuffers(1, &renderer->quad);
    gl->glDeleteBuffers(1, &renderer->transforms);
    gl->glDeleteBuffers(1, &renderer->parameters);
    gl->glDeleteVertexArrays(1, &renderer->vao);
    renderer->context->doneCurrent();
  }
  delete renderer;
}

int GraphicsTarget_Create(const GraphicsTargetCreateInfo* info, GraphicsTarget** target) {
  if (info == nullptr || target == nullptr) return kFailed;
  *target = nullptr;
  if (const int fault = GraphicsFaults::take(GraphicsOperation::TargetCreate)) return fault;
  if (!current(info->renderer)) return kDeviceLost;
  auto made = std::make_unique<GraphicsTarget>();
  made->renderer = info->renderer;
  made->surface = info->surface;
  made->hasSurface = info->surface.layer != nullptr;
  QOpenGLExtraFunctions* gl = info->renderer->gl;
  gl->glGenFramebuffers(1, &made->framebuffer);
  gl->glGenTextures(1, &made->color);
  configureTexture(gl, made->color);
  if (const int result = takeGlResult(info->renderer)) {
    GraphicsTarget_Destroy(made.release());
    return result;
  }
  *target = made.release();
  return 0;
}

int GraphicsTarget_Resize(GraphicsTarget* target, int width, int height) {
  if (target == nullptr || width < 1 || height < 1) return kFailed;
  if (const int fault = GraphicsFaults::take(GraphicsOperation::TargetResize)) return fault;
  if (!current(target->renderer)) return kDeviceLost;
  QOpenGLExtraFunctions* gl = target->renderer->gl;
  gl->glBindTexture(GL_TEXTURE_2D, target->color);
  gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
  gl->glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
  gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color,
                             0);
  const GLenum status = gl->glCheckFramebufferStatus(GL_FRAMEBUFFER);
  gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (const int result = takeGlResult(target->renderer)) return result;
  if (status != GL_FRAMEBUFFER_COMPLETE) return kFailed;
  target->width = width;
  target->height = height;
  target->latest.reset();
  return 0;
}

// Objects are placed in target pixels directly, so the camera the callers set (one unit one
// pixel) needs no state here.
int GraphicsTarget_SetOrthographic(GraphicsTarget* target, double, double, double) {
  return target != nullptr ? 0 : kFailed;
}

int GraphicsTarget_SetCameraPosition(GraphicsTarget* target, double, double, double) {
  return target != nullptr ? 0 : kFailed;
}

int GraphicsTarget_Rect(GraphicsTarget* target, GraphicsObject* object, int x, int y, int width,
                        int height, int) {
  if (target == nullptr || object == nullptr || width < 1 || height < 1) return kFailed;
  object->rect = QRect(x, y, width, height);
  object->placed = true;
  return 0;
}

int GraphicsTarget_Clear(GraphicsTarget* target, float r, float g, float b, float a) {
  if (target == nullptr) return kFailed;
  target->clear = {r, g, b, a};
  return 0;
}

int GraphicsTarget_PushClipRect(GraphicsTarget* target, int x, int y, int width, int height) {
  if (target == nullptr || width < 1 || height < 1) return kFailed;
  target->clips.push_back(QRect(x, y, width, height));
  if (target->renderer->current == target) applyClip(target);
  return 0;
}

int GraphicsTarget_PopClipRect(GraphicsTarget* target) {
  if (target == nullptr || target->clips.empty()) return kFailed;
  target->clips.pop_back();
  if (target->renderer->current == target) applyClip(target);
  return 0;
}

void* GraphicsTarget_GetBackbuffer(GraphicsTarget* target) {
  return target != nullptr && target->width > 0 ? target : nullptr;
}

int GraphicsTarget_RequestReadbackNextFrame(GraphicsTarget* target) {
  if (target == nullptr) return kFailed;
  target->readbackRequested = true;
  return 0;
}

int GraphicsTarget_AcquireFrame(GraphicsTarget* target, GraphicsFrame* frame) {
  if (target == nullptr || frame == nullptr) return kFailed;
  *frame = GraphicsFrame{};
  if (const int fault = GraphicsFaults::take(GraphicsOperation::AcquireFrame)) return fault;
  if (!target->latest) return kFailed;
  const std::uint64_t token = target->nextToken++;
  GraphicsReadback* readback = target->latest.get();
  target->acquired.emplace(token, std::move(target->latest));
  frame->width = readback->width;
  frame->height = readback->height;
  frame->format = kGraphicsFormatBgra;
  frame->lineSize = readback->width * 4;
  frame->pixels = readback->pixels.data();
  frame->token = token;
  return 0;
}

int GraphicsTarget_ReleaseFrame(GraphicsTarget* target, GraphicsFrame* frame) {
  if (target == nullptr || frame == nullptr) return kFailed;
  if (target->acquired.erase(frame->token) == 0) return kFailed;
  *frame = GraphicsFrame{};
  return 0;
}

void GraphicsTarget_Destroy(GraphicsTarget* target) {
  if (target == nullptr) return;
  GraphicsRenderer* renderer = target->renderer;
  if (renderer != nullptr && renderer->current == target) renderer->current = nullptr;
  if (current(renderer)) {
    renderer->gl->glDeleteFramebuffers(1, &target->framebuffer);
    renderer->gl->glDeleteTextures(1, &target->color);
  }
  delete target;
}

int GraphicsTexture_Create(const GraphicsTextureDesc* desc, GraphicsTexture** texture) {
  if (desc == nullptr || texture == nullptr) return kFailed;
  *texture = nullptr;
  if (const int fault = GraphicsFaults::take(GraphicsOperation::TextureCreate)) return fault;
  if (!current(desc->renderer)) return kDeviceLost;
  auto made = std::make_unique<GraphicsTexture>();
  made->renderer = desc->renderer;
  *texture = made.release();
  return 0;
}

int GraphicsTexture_Update(GraphicsTexture* texture, int width, int height, int format,
                           const int* lineSizes, void* const* planes, void*) {
  if (texture == nullptr || planes == nullptr) return kFailed;
  GraphicsRenderer* renderer = texture->renderer;
  if (format == kGraphicsFormatWrapNative) {
    auto* wrapped = static_cast<GraphicsTarget*>(planes[0]);
    if (wrapped == nullptr) return kFailed;
    texture->wrapped = wrapped->color;
    texture->width = wrapped->width;
    texture->height = wrapped->height;
    texture->hasContent = true;
    return 0;
  }
  auto fail = [&](int result) {
    renderer->uploadFailed = true;
    return result;
  };
  if (const int fault = GraphicsFaults::take(GraphicsOperation::TextureUpdate)) return fail(fault);
  if (!current(renderer)) return fail(kDeviceLost);
  if (width < 1 || height < 1) return fail(kFailed);
  std::vector<PlaneUpload> layout;
  if (!describeFormat(format, width, height, texture, &layout)) return fail(kFailed);
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (planes[i] == nullptr) return fail(kFailed);
  }
  texture->wrapped = 0;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    uploadPlane(texture, static_cast<int>(i), layout[i], planes[i],
                lineSizes != nullptr ? lineSizes[i] : 0);
  }
  if (const int result = takeGlResult(renderer)) return fail(result);
  texture->width = width;
  texture->height = height;
  texture->hasContent = true;
  return 0;
}

int GraphicsTexture_Reset(GraphicsTexture* texture) {
  if (texture == nullptr) return kFailed;
  texture->hasContent = false;
  texture->wrapped = 0;
  return 0;
}

void GraphicsTexture_Destroy(GraphicsTexture* texture) {
  if (texture == nullptr) return;
  if (current(texture->renderer)) {
    for (GLuint& plane : texture->planes) {
      if (plane != 0) texture->renderer->gl->glDeleteTextures(1, &plane);
    }
  }
  delete texture;
}

int GraphicsObject_Create(const char* name, GraphicsObject** object) {
  if (object == nullptr) return kFailed;
  *object = nullptr;
  if (const int fault = GraphicsFaults::take(GraphicsOperation::ObjectCreate)) return fault;
  auto made = std::make_unique<GraphicsObject>();
  made->name = name != nullptr ? name : "";
  *object = made.release();
  return 0;
}

void GraphicsObject_Destroy(GraphicsObject* const* objects, int count) {
  if (objects == nullptr) return;
  for (int i = 0; i < count; ++i) delete objects[i];
}

int GraphicsObject_SetColorMatrix(GraphicsObject* object, int colorSpace) {
  if (object == nullptr) return kFailed;
  object->colorMatrix = colorSpace;
  return 0;
}

int GraphicsObject_SetBehave(GraphicsObject* object, int bits) {
  if (object == nullptr) return kFailed;
  object->behave = bits;
  return 0;
}

int GraphicsObject_SetMixColor(GraphicsObject* object, float r, float g, float b, float a) {
  if (object == nullptr) return kFailed;
  object->mix = {r, g, b, a};
  return 0;
}

int GraphicsObject_SetTiling(GraphicsObject* object, float sx, float sy) {
  if (object == nullptr) return kFailed;
  object->tiling = {sx, sy};
  return 0;
}

int GraphicsObject_SetOffset(GraphicsObject* object, float ox, float oy) {
  if (object == nullptr) return kFailed;
  object->offset = {ox, oy};
  return 0;
}

int GraphicsRender_BeginDraw(GraphicsRenderer* renderer, GraphicsTarget* target) {
  if (renderer == nullptr || target == nullptr) return kFailed;
  if (const int fault = GraphicsFaults::take(GraphicsOperation::BeginDraw)) return fault;
  if (!current(renderer)) return kDeviceLost;
  if (target->width < 1 || target->height < 1) return kFailed;
  QOpenGLExtraFunctions* gl = renderer->gl;
  gl->glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
  gl->glViewport(0, 0, target->width, target->height);
  gl->glDisable(GL_SCISSOR_TEST);
  gl->glClearColor(target->clear[0], target->clear[1], target->clear[2], target->clear[3]);
  gl->glClear(GL_COLOR_BUFFER_BIT);
  renderer->current = target;
  applyClip(target);
  return takeGlResult(renderer);
}

int GraphicsRender_Draw(GraphicsRenderer* renderer, GraphicsObject* const* objects, int count,
                        GraphicsTexture* texture) {
  if (const int fault = GraphicsFaults::take(GraphicsOperation::Draw)) return fault;
  if (objects == nullptr || count < 1 || !drawable(renderer, texture)) return kFailed;
  QOpenGLExtraFunctions* gl = renderer->gl;
  gl->glUseProgram(renderer->picture.program);
  gl->glBindVertexArray(renderer->vao);
  gl->glEnable(GL_BLEND);
  for (int i = 0; i < count; ++i) {
    if (objects[i] != nullptr && objects[i]->placed) {
      drawPicture(renderer, renderer->current, objects[i], texture);
    }
  }
  return takeGlResult(renderer);
}

int GraphicsRender_DrawMaterial(GraphicsRenderer* renderer, GraphicsObject* const* objects,
                                int count, GraphicsTexture* texture, GraphicsMaterial* material,
                                int overlay) {
  if (const int fault = GraphicsFaults::take(GraphicsOperation::Draw)) return fault;
  if (objects == nullptr || count < 1 || material == nullptr || material->shader == nullptr ||
      !drawable(renderer, texture)) {
    return kFailed;
  }
  QOpenGLExtraFunctions* gl = renderer->gl;
  GraphicsTarget* target = renderer->current;
  std::vector<float> transforms;
  for (int i = 0; i < count; ++i) {
    if (objects[i] == nullptr || !objects[i]->placed) continue;
    const auto r = clipRect(*target, objects[i]->rect);
    const float m[16] = {r[2] - r[0], 0, 0, 0, 0, r[3] - r[1], 0, 0,
                         0,           0, 1, 0, r[0], r[1],     0, 1};
    transforms.insert(transforms.end(), m, m + 16);
  }
  if (transforms.empty()) return 0;
  const GLuint program = material->shader->program;
  gl->glUseProgram(program);
  gl->glBindVertexArray(renderer->vao);
  gl->glBindBuffer(GL_SHADER_STORAGE_BUFFER, renderer->transforms);
  gl->glBufferData(GL_SHADER_STORAGE_BUFFER,
                   static_cast<GLsizeiptr>(transforms.size() * sizeof(float)), transforms.data(),
                   GL_STREAM_DRAW);
  gl->glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, renderer->transforms);
  gl->glBindBuffer(GL_UNIFORM_BUFFER, renderer->parameters);
  gl->glBufferData(GL_UNIFORM_BUFFER,
                   static_cast<GLsizeiptr>(material->values.size() * kMaterialValueBytes),
                   material->values.data(), GL_STREAM_DRAW);
  gl->glBindBufferBase(GL_UNIFORM_BUFFER, 1, renderer->parameters);
  gl->glActiveTexture(GL_TEXTURE2);
  gl->glBindTexture(GL_TEXTURE_2D,
                    texture->wrapped != 0 ? texture->wrapped : texture->planes[0]);
  // The one value the layer itself hands every material: whether the input is stored bottom
  // row first (a target's colour buffer).
  const GLint flip = gl->glGetUniformLocation(program, "textureBottomUp");
  if (flip >= 0) gl->glUniform1f(flip, texture->wrapped != 0 ? 1.f : 0.f);
  if (overlay != 0) {
    gl->glEnable(GL_BLEND);
  } else {
    gl->glDisable(GL_BLEND);
  }
  gl->glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(transforms.size() / 16));
  gl->glEnable(GL_BLEND);
  return takeGlResult(renderer);
}

int GraphicsRender_EndDraw(GraphicsRenderer* renderer) {
  if (renderer == nullptr || renderer->current == nullptr) return kFailed;
  if (const int fault = GraphicsFaults::take(GraphicsOperation::EndDraw)) return fault;
  GraphicsTarget* target = renderer->current;
  renderer->current = nullptr;
  if (!current(renderer)) return kDeviceLost;
  renderer->gl->glDisable(GL_SCISSOR_TEST);
  if (target->readbackRequested || target->hasSurface) {
    std::unique_ptr<GraphicsReadback> frame = readPixels(target);
    if (target->hasSurface) {
      target->surface.layer->presentFrame(frame->pixels.data(), frame->width, frame->height,
                                          frame->width * 4);
    }
    if (target->readbackRequested) target->latest = std::move(frame);
    target->readbackRequested = false;
  }
  renderer->gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return takeGlResult(renderer);
}

int GraphicsRender_Submit(GraphicsRenderer* renderer) {
  if (renderer == nullptr) return kFailed;
  const bool uploadFailed = renderer->uploadFailed;
  renderer->uploadFailed = false;
  if (const int fault = GraphicsFaults::take(GraphicsOperation::Submit)) return fault;
  if (!current(renderer)) return kDeviceLost;
  renderer->gl->glFinish();
  if (const int result = takeGlResult(renderer)) return result;
  return uploadFailed ? kSubmitUploadFailed : 0;
}

int GraphicsShader_Create(const GraphicsShaderDesc* desc, GraphicsShader** shader) {
  if (desc == nullptr || shader == nullptr) return kFailed;
  *shader = nullptr;
  if (const int fault = GraphicsFaults::take(GraphicsOperation::ShaderCreate)) return fault;
  if (!current(desc->renderer)) return kDeviceLost;
  if (desc->vertexSource == nullptr || desc->fragmentSource == nullptr) return kFailed;
  const GLuint program =
      graphics_internal::compileProgram(desc->renderer, desc->vertexSource, desc->fragmentSource);
  if (program == 0) return kFailed;
  auto made = std::make_unique<GraphicsShader>();
  made->renderer = desc->renderer;
  made->program = program;
  for (int i = 0; i < desc->parameterCount; ++i) {
    made->parameters.emplace_back(desc->parameters[i].name);
  }
  *shader = made.release();
  return 0;
}

int GraphicsShader_GetParameter(GraphicsShader* shader, const char* name) {
  if (shader == nullptr || name == nullptr) return -1;
  const auto found = std::find(shader->parameters.begin(), shader->parameters.end(), name);
  return found == shader->parameters.end()
             ? -1
             : static_cast<int>(found - shader->parameters.begin());
}

void GraphicsShader_Destroy(GraphicsShader* shader) {
  if (shader == nullptr) return;
  if (current(shader->renderer)) shader->renderer->gl->glDeleteProgram(shader->program);
  delete shader;
}

int GraphicsMaterial_Create(GraphicsShader* shader, GraphicsMaterial** material) {
  if (shader == nullptr || material == nullptr) return kFailed;
  *material = nullptr;
  if (const int fault = GraphicsFaults::take(GraphicsOperation::MaterialCreate)) return fault;
  auto made = std::make_unique<GraphicsMaterial>();
  made->shader = shader;
  made->values.resize(shader->parameters.size(), {0.f, 0.f, 0.f, 0.f});
  *material = made.release();
  return 0;
}

int GraphicsMaterial_SetValue(GraphicsMaterial* material, int index, const void* data,
                              int bytes) {
  if (material == nullptr || data == nullptr || bytes != kMaterialValueBytes) return kFailed;
  if (const int fault = GraphicsFaults::take(GraphicsOperation::MaterialSetValue)) return fault;
  if (index < 0 || index >= static_cast<int>(material->values.size())) return kUnknownParameter;
  std::memcpy(material->values[static_cast<std::size_t>(index)].data(), data, bytes);
  return 0;
}

void GraphicsMaterial_Destroy(GraphicsMaterial* material) { delete material; }
