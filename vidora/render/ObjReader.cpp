#include "render/ObjReader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/XArray.h"
#include "base/XFile.h"
#include "base/XString.h"
#include "base/XStringList.h"

namespace vidora::render {
namespace {

using VertexAttri = std::array<float, 4>;

struct VertexIndex {
  int position;
  int texcoord;
  int normal;
  bool operator==(const VertexIndex&) const = default;
};

constexpr int kCornersPerFace = 3;

struct ObjLists {
  XArray<VertexAttri> positions;
  XArray<VertexAttri> normals;
  XArray<VertexAttri> texcoords;
  XArray<VertexIndex> corners;
  XArray<uint32_t> indices;
};

// A corner "p/t/n"; every number is 1-based in the file.
bool ReadCorner(const XString& text, VertexIndex* corner) {
  const int firstSlash = text.IndexOf("/");
  if (firstSlash < 0) return false;
  const int secondSlash = text.IndexOf("/", firstSlash + 1);
  if (secondSlash < 0) return false;
  const XString position = text.Substring(0, firstSlash);
  const XString texcoord = text.Substring(firstSlash + 1, secondSlash - firstSlash - 1);
  const XString normal = text.Substring(secondSlash + 1);
  *corner = {position.ToInt32() - 1, texcoord.ToInt32() - 1, normal.ToInt32() - 1};
  return true;
}

void ReadLine(const XString& line, bool dedupe, ObjLists& lists) {
  if (line.Size() < 1 || (line[0] != 'v' && line[0] != 'f')) return;
  const XStringList pieces = line.Split(" ", true);
  if (pieces.Count() < 1) return;
  // Statements are told apart by their first character and, for "v", their second.
  auto number = [&](int i) { return pieces[i].ToSingle(); };
  const char second = line.Size() > 1 ? line[1] : '\0';
  if (line[0] == 'v' && second == 't') {
    if (pieces.Count() >= 3) lists.texcoords.Append(VertexAttri{number(1), number(2), 0, 0});
  } else if (line[0] == 'v' && second == 'n') {
    if (pieces.Count() >= 4) lists.normals.Append(VertexAttri{number(1), number(2), number(3), 0});
  } else if (line[0] == 'v') {
    if (pieces.Count() >= 4) {
      lists.positions.Append(VertexAttri{number(1), number(2), number(3), 1});
    }
  } else {
    // A face needs three readable corners; a fourth and later corner is not drawn.
    if (pieces.Count() < 1 + kCornersPerFace) return;
    VertexIndex corners[kCornersPerFace];
    for (int i = 0; i < kCornersPerFace; ++i) {
      if (!ReadCorner(pieces[1 + i], &corners[i])) return;
    }
    for (const VertexIndex& corner : corners) {
      int64_t number = -1;
      if (dedupe) {
        for (int64_t k = 0; k < lists.corners.Count(); ++k) {
          if (lists.corners[k] == corner) {
            number = k;
            break;
          }
        }
      }
      if (number < 0) {
        number = lists.corners.Count();
        lists.corners.Append(corner);
      }
      lists.indices.Append(static_cast<uint32_t>(number));
    }
  }
}

bool Fetch(const XArray<VertexAttri>& list, int index, float* out) {
  if (index < 0 || index >= list.Count()) return false;
  std::memcpy(out, list[index].data(), sizeof(float) * 4);
  return true;
}

}  // namespace

void FreeMesh(Mesh* mesh) {
  if (mesh == nullptr) return;
  delete[] mesh->indices;
  delete[] mesh->vertices;
  delete mesh;
}

MeshPtr LoadObjModel(const char* path, bool dedupe) {
  const XByteArray bytes = XFile::ReadAllBytes(path);
  if (bytes.Count() == 0) return nullptr;
  const XString text(reinterpret_cast<const char*>(bytes.Data()), static_cast<int>(bytes.Count()));

  // Lines are taken one at a time from the text, so a large model is read in linear time.
  ObjLists lists;
  for (int start = 0; start <= text.Size();) {
    int end = text.IndexOf("\n", start);
    if (end < 0) end = text.Size();
    XString line = text.Substring(start, end - start);
    if (line.EndWith("\r")) line = line.Substring(0, line.Size() - 1);
    ReadLine(line, dedupe, lists);
    start = end + 1;
  }
  // Corners naming a missing position, coordinate or normal make the file unusable.
  const int64_t vertexCount = lists.corners.Count();
  if (vertexCount == 0 || lists.indices.Count() == 0) return nullptr;
  auto vertices = std::make_unique<XVertex[]>(vertexCount);
  for (int64_t i = 0; i < vertexCount; ++i) {
    const VertexIndex& corner = lists.corners[i];
    XVertex& vertex = vertices[i];
    if (!Fetch(lists.positions, corner.position, vertex.position) ||
        !Fetch(lists.normals, corner.normal, vertex.reverse) ||
        !Fetch(lists.texcoords, corner.texcoord, vertex.texcoord)) {
      return nullptr;
    }
  }
  for (int64_t i = 0; i + 2 < vertexCount; i += 3) std::swap(vertices[i], vertices[i + 1]);

  MeshPtr mesh(new Mesh{});
  const int64_t indexCount = lists.indices.Count();
  mesh->indices = new uint32_t[indexCount];
  std::copy(lists.indices.Data(), lists.indices.Data() + indexCount, mesh->indices);
  mesh->indexCount = static_cast<int32_t>(indexCount);
  mesh->vertexCount = static_cast<int32_t>(vertexCount);
  mesh->vertices = vertices.release();
  mesh->triangleCount = static_cast<int32_t>(indexCount / 3);
  return mesh;
}

}  // namespace vidora::render
