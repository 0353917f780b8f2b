#ifndef VIDORA_RENDER_OBJREADER_H
#define VIDORA_RENDER_OBJREADER_H

#include <memory>

#include "vidora/xrenderer.h"

namespace vidora::render {

void FreeMesh(Mesh* mesh);

struct MeshDeleter {
  void operator()(Mesh* mesh) const { FreeMesh(mesh); }
};
using MeshPtr = std::unique_ptr<Mesh, MeshDeleter>;

// Reads a Wavefront OBJ file into a mesh whose vertex array, read in order, lists the triangles
// (every face corner its own vertex unless dedupe reuses equal corners). Triangles are turned
// round for the renderer's winding. Null when the file cannot be read, is empty, or holds no
// usable face.
MeshPtr LoadObjModel(const char* path, bool dedupe);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_OBJREADER_H
