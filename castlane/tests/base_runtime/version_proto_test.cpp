#include "proto/common.pb.h"

#undef major
#undef minor

#include <gtest/gtest.h>

#include "base/version.h"

namespace base {
namespace {

TEST(VersionProto, ConvertsThreeComponentsEachWay) {
  struct Case {
    const char* version;
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t patch;
  } cases[] = {
      {"9", 9, 0, 0},
      {"2.5.2", 2, 5, 2},
      {"1.2.3.4", 1, 2, 3},  // further components are dropped
      {"", 0, 0, 0},         // an invalid version
  };
  for (const Case& c : cases) {
    const proto::Version message = Version(c.version).toProto();
    EXPECT_EQ(message.major(), c.major) << c.version;
    EXPECT_EQ(message.minor(), c.minor) << c.version;
    EXPECT_EQ(message.patch(), c.patch) << c.version;
  }

  proto::Version message;
  message.set_major(5);
  message.set_minor(6);
  message.set_patch(7);
  const Version version = Version::fromProto(message);
  EXPECT_EQ(version.components(), (std::vector<std::uint32_t>{5, 6, 7, 0}));
  EXPECT_EQ(Version::fromProto(proto::Version()).toString(), "0.0.0.0");
  EXPECT_EQ(Version(1, 2, 3, 4).toString(), "1.2.3.4");
}

}  // namespace
}  // namespace base
