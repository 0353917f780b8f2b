// The flat interface of OBJ meshes.
#include "base/export_guard.h"
#include "render/ObjReader.h"
#include "vidora/xrenderer.h"

VIDORA_EXPORT Mesh* XMesh_LoadFromObj(const char* path) {
  return vidora::base::GuardExport<Mesh*>(nullptr, [&]() -> Mesh* {
    if (path == nullptr) return nullptr;
    return vidora::render::LoadObjModel(path, false).release();
  });
}

VIDORA_EXPORT void XMesh_Free(Mesh* mesh) {
  vidora::base::GuardExport([&] {
    vidora::render::FreeMesh(mesh);
  });
}
