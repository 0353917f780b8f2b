#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/version.h"

namespace {

using base::Version;
using Components = std::vector<std::uint32_t>;

TEST(VersionTest, ParsesOnlyStrictDottedNumbers) {
  struct Case {
    const char* text;
    Components components;  // empty: invalid
    const char* printed;
  };
  const Case cases[] = {
      {"1", {1}, "1"},
      {"1.2.3", {1, 2, 3}, "1.2.3"},
      {"1.2.3.4.5", {1, 2, 3, 4, 5}, "1.2.3.4.5"},
      {"4294967295.0", {4294967295u, 0}, "4294967295.0"},
      {"1.02", {1, 2}, "1.2"},  // only the first component must be plain decimal
      {"", {}, ""},
      {".", {}, ""},
      {"1.", {}, ""},
      {".1", {}, ""},
      {"1..2", {}, ""},
      {"+1", {}, ""},
      {"1.+2", {}, ""},
      {"01.2", {}, ""},
      {" 1.2", {}, ""},
      {"1.-2", {}, ""},
      {"1.x", {}, ""},
      {"4294967296", {}, ""},  // out of range
      {"1.4294967296", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Version version(c.text);
    EXPECT_EQ(version.isValid(), !c.components.empty());
    EXPECT_EQ(version.components(), c.components);
    EXPECT_EQ(version.toString(), c.printed);
  }
  EXPECT_EQ(Version(1, 2, 3, 4).toString(), "1.2.3.4");
}

TEST(VersionTest, MissingTrailingComponentsCompareAsZero) {
  struct Case {
    const char* left;
    const char* right;
    int expected;
  };
  const Case cases[] = {
      {"1.2", "1.2.0", 0},   {"1.2", "1.2.0.0", 0}, {"1.2.1", "1.2", 1},
      {"2", "1.99.99", 1},   {"1.9", "1.10", -1},   {"4294967295", "1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
    EXPECT_EQ(Version(c.left).compareTo(Version(c.right)), c.expected);
    EXPECT_EQ(Version(c.right).compareTo(Version(c.left)), -c.expected);
  }
}

TEST(VersionTest, InvalidVersionsFollowTheirOwnOrdering) {
  const Version invalid;
  const Version otherInvalid("x");
  const Version valid("1.0");
  // Two invalid versions: the left one counts as greater.
  EXPECT_FALSE(invalid == otherInvalid);
  EXPECT_TRUE(invalid != otherInvalid);
  EXPECT_FALSE(invalid < otherInvalid);
  EXPECT_FALSE(invalid <= otherInvalid);
  EXPECT_TRUE(invalid > otherInvalid);
  EXPECT_TRUE(invalid >= otherInvalid);
  // A valid and an invalid version compare equal in either order.
  for (const auto& [left, right] : {std::pair{&valid, &invalid}, std::pair{&invalid, &valid}}) {
    EXPECT_TRUE(*left == *right);
    EXPECT_FALSE(*left != *right);
    EXPECT_FALSE(*left < *right);
    EXPECT_TRUE(*left <= *right);
    EXPECT_FALSE(*left > *right);
    EXPECT_TRUE(*left >= *right);
  }
}

TEST(VersionTest, WildcardPatternsMatchVersionsThatStartWithThem) {
  struct Case {
    const char* version;
    const char* wildcard;
    int expected;
  };
  const Case cases[] = {
      {"1.2.3", "1.2.*", 0}, {"1.2", "1.2.*", 0},   {"1.3", "1.2.*", 1},
      {"1.1", "1.2.*", -1},  {"7.5", ".*", 0},      {"1.2.3", "1.2.3", 0},
      {"1.2.4", "1.2.3", 1}, {"1.2", "garbage", 0}, {"1.10", "1.2.*", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " vs " + c.wildcard);
    EXPECT_EQ(Version(c.version).compareToWildcardString(c.wildcard), c.expected);
  }
  EXPECT_EQ(Version().compareToWildcardString("garbage"), 1);

  EXPECT_TRUE(Version::isValidWildcardString("1.2.*"));
  EXPECT_TRUE(Version::isValidWildcardString("1.2"));
  EXPECT_FALSE(Version::isValidWildcardString(".*"));
  EXPECT_FALSE(Version::isValidWildcardString("*"));
  EXPECT_FALSE(Version::isValidWildcardString("1.*.3"));
}

}  // namespace
