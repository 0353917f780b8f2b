#include <gtest/gtest.h>

#include <cmath>

#include "render/Camera.h"
#include "render/Matrix4.h"
#include "render/ModelGeometry.h"
#include "render/Projection.h"

namespace vidora::render {
namespace {

void ExpectTexcoord(const XVertex& vertex, float u, float v) {
  EXPECT_FLOAT_EQ(vertex.texcoord[0], u);
  EXPECT_FLOAT_EQ(vertex.texcoord[1], v);
  EXPECT_EQ(vertex.texcoord[2], 0);
  EXPECT_EQ(vertex.texcoord[3], 0);
}

TEST(ModelGeometry, QuadBehaveRewritesTextureCoordinates) {
  const auto& quad = QuadVertices();
  ASSERT_EQ(quad.size(), 6u);
  // Vertex 1 has (0, 0), vertex 2 has (0, 1).
  struct Case {
    int behave;
    float u1, v1, u2, v2;
  } cases[] = {
      {0, 0, 0, 0, 1},   // table as is
      {2, 1, 1, 1, 0},   // half turn
      {24, 1, 1, 1, 0},  // both mirrors: (0, 1) -> (1, 0)
      {8, 1, 0, 1, 1},   // horizontal mirror
      {12, 1, 1, 0, 1},  // mirror, then (u, v) -> (1 - v, u)
      {1, 0, 1, 1, 1},   // (u, v) -> (v, 1 - u)
      {7, 1, 0, 0, 0},   // bit 4 wins over 2 and 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behave);
    const auto vertices = BehavedVertices(ModelKind::Quad, c.behave);
    ExpectTexcoord(vertices[1], c.u1, c.v1);
    ExpectTexcoord(vertices[2], c.u2, c.v2);
    EXPECT_EQ(vertices[1].position[0], quad[1].position[0]);
  }
}

TEST(ModelGeometry, SphereTableCoversThePictureFromPoleToPole) {
  const auto& sphere = SphereVertices();
  ASSERT_EQ(sphere.size(), static_cast<size_t>(kSphereVertexCount));
  // First vertex: P(5, 5) with texcoord (1 - 5/360, 5/180); second: the top pole P(0, 0).
  EXPECT_NEAR(sphere[0].texcoord[0], 1 - 5.0f / 360, 1e-6);
  EXPECT_NEAR(sphere[0].texcoord[1], 5.0f / 180, 1e-6);
  EXPECT_NEAR(sphere[1].position[1], 50, 1e-4);
  EXPECT_NEAR(sphere[1].position[0], 0, 1e-4);
  for (const XVertex& v : sphere) {
    const float r = std::sqrt(v.position[0] * v.position[0] + v.position[1] * v.position[1] +
                              v.position[2] * v.position[2]);
    ASSERT_NEAR(r, 50, 1e-3);
    ASSERT_EQ(v.position[3], 1);
  }
  // The last band ends at the bottom pole.
  EXPECT_NEAR(sphere[sphere.size() - 6].position[1], -50, 1e-3);
}

TEST(Camera, PitchIsClampedAndDirectionFollowsYaw) {
  Camera camera;
  camera.SetRotation(100, 0);
  float pitch = 0, yaw = 0;
  camera.GetRotation(&pitch, &yaw);
  EXPECT_EQ(pitch, 85);

  camera.SetRotation(0, 0);
  camera.Rotate(-200, 0);
  camera.GetRotation(&pitch, &yaw);
  EXPECT_EQ(pitch, -85);

  camera.SetRotation(0, 90);
  EXPECT_NEAR(camera.direction().x, 1, 1e-6);
  EXPECT_NEAR(camera.direction().z, 0, 1e-6);
  camera.SetRotation(30, 0);
  EXPECT_NEAR(camera.direction().y, -0.5, 1e-6);
}

TEST(Camera, DefaultViewLooksAlongZ) {
  Camera camera;
  camera.SetPosition(0, 0, -10);
  camera.SetRotation(0, 0);
  const Matrix4 view = camera.GetViewMat();
  const auto x = view.Apply({1, 0, 0, 1});
  EXPECT_NEAR(x[0], 1, 1e-5);
  EXPECT_NEAR(x[1], 0, 1e-5);
  EXPECT_NEAR(x[2], -10, 1e-5);  // ten units in front of the eye
  const auto y = view.Apply({0, 1, 0, 1});
  EXPECT_NEAR(y[1], 1, 1e-5);
}

TEST(Camera, TranslateMovesAlongItsOwnAxes) {
  Camera camera;
  camera.SetRotation(0, 0);
  camera.Translate(0, 0, 2);  // back: against the direction (0, 0, 1)
  float x = 0, y = 0, z = 0;
  camera.GetPosition(&x, &y, &z);
  EXPECT_FLOAT_EQ(z, -2);
  camera.Translate(1, 3, 0);  // right is direction x up = (-1, 0, 0)
  camera.GetPosition(&x, &y, &z);
  EXPECT_FLOAT_EQ(x, -1);
  EXPECT_FLOAT_EQ(y, 3);
}

TEST(Camera, LookAtLeftAndRightHandedDifferInDepthSign) {
  const XVector3 eye{0, 0, -10}, target{0, 0, 0}, up{0, 1, 0};
  const Matrix4 rh = simdLookAtRH(eye, target, up);
  const Matrix4 lh = simdLookAtLH(eye, target, up);
  EXPECT_NEAR(rh.Apply({0, 0, 0, 1})[2], -10, 1e-5);
  EXPECT_NEAR(lh.Apply({0, 0, 0, 1})[2], 10, 1e-5);
  EXPECT_NEAR(rh.Apply({1, 0, 0, 1})[0], 1, 1e-5);
  EXPECT_NEAR(lh.Apply({1, 0, 0, 1})[0], 1, 1e-5);
}

TEST(Projection, OrthographicMapsTheSceneViewportToClipSpace) {
  const Matrix4 ortho = OrthographicMatrix(1920, 1080, 5, 0, 100);
  // The scene viewport is 1920/1080 * 10 wide and 10 high.
  const float halfWidth = 1920.0f / 1080.0f * 5;
  const auto corner = ortho.Apply({halfWidth, 5, -50, 1});
  EXPECT_NEAR(corner[0], 1, 1e-5);
  EXPECT_NEAR(corner[1], 1, 1e-5);
  EXPECT_NEAR(corner[2], 0.5, 1e-6);  // depth 0..1 over near..far
  EXPECT_FLOAT_EQ(corner[3], 1);
}

TEST(Projection, PerspectiveUsesSixtyDegreesAndNearFar) {
  const Matrix4 perspective = PerspectiveMatrix(100, 100, 0.01f, 100);
  const float t = 1 / std::tan(0.5235988f);
  EXPECT_FLOAT_EQ(perspective.At(0, 0), t);
  EXPECT_FLOAT_EQ(perspective.At(1, 1), t);
  EXPECT_FLOAT_EQ(perspective.At(3, 2), -1);
  const auto atFar = perspective.Apply({0, 0, -100, 1});
  EXPECT_NEAR(atFar[2] / atFar[3], 1, 1e-4);
}

TEST(Matrix4, FastInverseSqrtIsAccurateAfterTwoSteps) {
  for (float x : {0.25f, 1.0f, 2.0f, 100.0f, 12345.0f}) {
    EXPECT_NEAR(FastInverseSqrt(x) * std::sqrt(x), 1, 1e-6) << x;
  }
}

}  // namespace
}  // namespace vidora::render
