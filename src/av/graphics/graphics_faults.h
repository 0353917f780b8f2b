#ifndef ZEPH_AV_GRAPHICS_GRAPHICS_FAULTS_H
#define ZEPH_AV_GRAPHICS_GRAPHICS_FAULTS_H

// A seam for faults a real GPU gives rarely: a context reset (-5), exhausted device memory
// (-6) or any failure result, injected into the next calls of one operation. Any thread may
// arm it; the render thread consumes it.
enum class GraphicsOperation {
  Create,
  TargetCreate,
  TargetResize,
  TextureCreate,
  TextureUpdate,
  ObjectCreate,
  BeginDraw,
  Draw,
  EndDraw,
  Submit,
  AcquireFrame,
  ShaderCreate,
  MaterialCreate,
  MaterialSetValue,
  Count,
};

class GraphicsFaults {
 public:
  // The next `times` calls of `operation` return `result` without doing their work.
  static void failNext(GraphicsOperation operation, int result, int times = 1);
  static void clear();
  // 0 when nothing is armed, else the armed result (one use consumed).
  static int take(GraphicsOperation operation);
};

#endif  // ZEPH_AV_GRAPHICS_GRAPHICS_FAULTS_H
