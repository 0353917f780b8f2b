#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testsupport/loopback_services.h"
#include "render/ObjReader.h"
#include "vidora/xrenderer.h"

namespace vidora::render {
namespace {

class ObjReaderTest : public testing::Test {
 protected:
  std::string Write(const std::string& text) {
    const auto path = folder_.path() / ("model" + std::to_string(++files_) + ".obj");
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  zeph::testing::TemporaryFolder folder_;
  int files_ = 0;
};

constexpr const char* kTriangle =
    "# one triangle\r\n"
    "v 1 2 3\r\n"
    "v 4 5 6\n"
    "v 7 8 9\n"
    "vt 0.1 0.2\n"
    "vt 0.3 0.4\n"
    "vt 0.5 0.6\n"
    "vn 0 0 1\n"
    "vn 0 1 0\n"
    "vn 1 0 0\n"
    "g group\nusemtl none\ns 1\n"
    "f 1/1/1 2/2/2  3/3/3\n";

TEST_F(ObjReaderTest, OneFaceGivesThreeVerticesWithTheFirstTwoExchanged) {
  Mesh* mesh = XMesh_LoadFromObj(Write(kTriangle).c_str());
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->indexCount, 3);
  EXPECT_EQ(mesh->vertexCount, 3);
  EXPECT_EQ(mesh->triangleCount, 1);
  EXPECT_EQ(mesh->indices[0], 0u);
  EXPECT_EQ(mesh->indices[1], 1u);
  EXPECT_EQ(mesh->indices[2], 2u);
  // Vertex 0 is the file's second corner, vertex 1 its first.
  EXPECT_FLOAT_EQ(mesh->vertices[0].position[0], 4);
  EXPECT_FLOAT_EQ(mesh->vertices[0].position[3], 1);
  EXPECT_FLOAT_EQ(mesh->vertices[0].texcoord[1], 0.4f);
  EXPECT_FLOAT_EQ(mesh->vertices[0].reverse[1], 1);
  EXPECT_FLOAT_EQ(mesh->vertices[1].position[0], 1);
  EXPECT_FLOAT_EQ(mesh->vertices[1].texcoord[0], 0.1f);
  EXPECT_FLOAT_EQ(mesh->vertices[1].reverse[2], 1);
  EXPECT_FLOAT_EQ(mesh->vertices[2].position[2], 9);
  EXPECT_FLOAT_EQ(mesh->vertices[2].texcoord[3], 0);
  XMesh_Free(mesh);
}

TEST_F(ObjReaderTest, DedupeReusesRepeatedCornersAndQuadsKeepThreeCorners) {
  const std::string text = std::string(kTriangle) + "f 3/3/3 2/2/2 1/1/1 2/2/2\n";
  MeshPtr plain = LoadObjModel(Write(text).c_str(), false);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->indexCount, 6);
  EXPECT_EQ(plain->vertexCount, 6);
  EXPECT_EQ(plain->triangleCount, 2);
  EXPECT_EQ(plain->indices[3], 3u);

  MeshPtr deduped = LoadObjModel(Write(text).c_str(), true);
  ASSERT_NE(deduped, nullptr);
  EXPECT_EQ(deduped->indexCount, 6);
  EXPECT_EQ(deduped->vertexCount, 3);
  EXPECT_EQ(deduped->indices[3], 2u);
  EXPECT_EQ(deduped->indices[4], 1u);
  EXPECT_EQ(deduped->indices[5], 0u);
}

TEST_F(ObjReaderTest, StatementsAreToldApartByTheirLeadingCharacters) {
  // "vt..." is a texture coordinate, "vn..." a normal, any other "v..." a position, "f..." a
  // face, whatever follows those characters in the statement's first piece.
  MeshPtr mesh = LoadObjModel(Write("v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                    "vtx 0.25 0.75\n"
                                    "vnx 0 0 -1\n"
                                    "vp 5 6 7\n"
                                    "fx 1/1/1 2/1/1 4/1/1\n")
                                  .c_str(),
                              false);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertexCount, 3);
  EXPECT_FLOAT_EQ(mesh->vertices[0].position[0], 1);
  EXPECT_FLOAT_EQ(mesh->vertices[2].position[0], 5);  // the fourth position, from "vp"
  EXPECT_FLOAT_EQ(mesh->vertices[2].position[2], 7);
  EXPECT_FLOAT_EQ(mesh->vertices[1].texcoord[0], 0.25f);
  EXPECT_FLOAT_EQ(mesh->vertices[1].texcoord[1], 0.75f);
  EXPECT_FLOAT_EQ(mesh->vertices[1].reverse[2], -1);
}

TEST_F(ObjReaderTest, UnreadableOrMalformedFilesAreRefused) {
  const char* refused[] = {
      "",                                           // empty
      "v 1 2 3\nv 1 2 3\nv 1 2 3\n",                // no face
      "v 1 2 3\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n",  // corners beyond the lists
      "v 1 2 3\nvt 0 0\nvn 0 0 1\nf 1/1/1 1/1/1\n",         // two corners only
      "v 1 2 3\nvt 0 0\nvn 0 0 1\nf 1 1 1\n",               // corners without separators
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_EQ(XMesh_LoadFromObj(Write(text).c_str()), nullptr);
  }
  EXPECT_EQ(XMesh_LoadFromObj((folder_.path() / "missing.obj").c_str()), nullptr);
  EXPECT_EQ(XMesh_LoadFromObj(nullptr), nullptr);
}

}  // namespace
}  // namespace vidora::render
