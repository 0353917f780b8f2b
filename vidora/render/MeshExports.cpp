// The flat interface of OBJ meshes.
#include "render/ObjReader.h"
#include "vidora/xrenderer.h"

VIDORA_EXPORT Mesh* XMesh_LoadFromObj(const char* path) {
  if (path == nullptr) return nullptr;
  return vidora::render::LoadObjModel(path, false).release();
}

VIDORA_EXPORT void XMesh_Free(Mesh* mesh) { vidora::render::FreeMesh(mesh); }
