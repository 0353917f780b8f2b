// Vectors and maths helpers of the base layer.
#include "base/XMath.h"

#include <gtest/gtest.h>

#include <map>

#include "base/XVector.h"
#include "base/xmemory.h"
#include "vidora/sc_utility.h"

namespace {

TEST(XMath, SqrtAbsPow) {
  EXPECT_NEAR(XMath::Sqrt(4), 2, 1e-6);
  EXPECT_NEAR(XMath::Sqrt(1e6), 1e3, 1e-6);
  EXPECT_EQ(XMath::Sqrt(1e-8), 1e-8);
  EXPECT_EQ(XMath::Sqrt(0), 0);
  EXPECT_EQ(XMath::Abs(-2.5), 2.5);
  EXPECT_EQ(XMath::Pow(2, -3), 0.125);
  EXPECT_EQ(XMath::Pow(0, 0), 1);
  EXPECT_EQ(XMath::Pow(3, 5), 243);
}

TEST(XMath, Vectors) {
  const XVector2 unit = XVector2(3, 4).Normalize();
  EXPECT_NEAR(unit.x, 0.6f, 1e-6);
  EXPECT_NEAR(unit.y, 0.8f, 1e-6);
  const XVector2 zero = XVector2().Normalize();
  EXPECT_EQ(zero.x, 0);
  const XVector3 x(1, 0, 0), y(0, 1, 0);
  const XVector3 r = XVector3::CrossProductR(x, y);
  const XVector3 l = XVector3::CrossProductL(x, y);
  EXPECT_EQ(r.z, 1);
  EXPECT_EQ(l.z, -1);
  const XVector3 sum = (x + y) * 2.0f - XVector3(0, 0, 1) / 2.0f;
  EXPECT_EQ(sum.x, 2);
  EXPECT_EQ(sum.y, 2);
  EXPECT_EQ(sum.z, -0.5f);
  EXPECT_EQ((XVector4(1, 2, 3, 4) + XVector4(1, 1, 1, 1)).w, 5);
}

TEST(XMath, RandomIntegersIncludeBothBoundsHalfAsOften) {
  std::map<int, int> seen;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) ++seen[XMath::GetRandom(1, 3)];
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[2], kDraws / 2, kDraws / 20);
  EXPECT_NEAR(seen[1], kDraws / 4, kDraws / 20);
  for (int i = 0; i < 1000; ++i) {
    const double value = XMath::GetRandom(-1.0, 1.0);
    EXPECT_GE(value, -1.0);
    EXPECT_LT(value, 1.0);
  }
}

TEST(XMath, MemoryHelpers) {
  char buffer[8] = "abcdefg";
  EXPECT_EQ(Memset(buffer, 'x', 3), buffer);
  EXPECT_STREQ(buffer, "xxxdefg");
  Memcopy(buffer, "12", 2);
  EXPECT_STREQ(buffer, "12xdefg");
  xmemmove(buffer + 1, buffer, 3);
  EXPECT_STREQ(buffer, "112xefg");
  void* block = xmalloc(16);
  ASSERT_NE(block, nullptr);
  xfree(block);
}

}  // namespace
