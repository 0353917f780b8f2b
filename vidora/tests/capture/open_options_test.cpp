#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/OpenOptions.h"

using namespace vidora::capture;

namespace {

TEST(OpenOptions, RecognisesTableEntriesInOrder) {
  const char* text = "rtsp_transport tcp;low_delay; ;open_timeout\t5000";
  EXPECT_EQ(GetOptions(text, nullptr, nullptr), 3);
  std::vector<SCOption> options(3);
  ASSERT_EQ(GetOptions(text, nullptr, options.data()), 3);
  EXPECT_STREQ(options[0].name, "rtsp_transport");
  EXPECT_EQ(options[0].type, SC_OPTION_VALUE);
  EXPECT_STREQ(options[0].value, "tcp");
  EXPECT_STREQ(options[1].name, "low_delay");
  EXPECT_EQ(options[1].type, SC_OPTION_FLAG);
  EXPECT_STREQ(options[1].value, "");
  EXPECT_STREQ(options[2].name, "open_timeout");
  EXPECT_STREQ(options[2].value, "5000");
}

TEST(OpenOptions, IgnoresUnknownNamesAndMissingValues) {
  EXPECT_EQ(GetOptions("thread_count;unknown 5;LOW_DELAY", nullptr, nullptr), 0);
  EXPECT_EQ(GetOptions(nullptr, nullptr, nullptr), 0);
  const std::string longValue(400, 'x');
  SCOption option{};
  ASSERT_EQ(GetOptions(("fflags " + longValue).c_str(), nullptr, &option), 1);
  EXPECT_EQ(std::string(option.value).size(), 259u);
}

TEST(OpenOptions, SplitsDeviceNameFromItsNumber) {
  struct Case {
    const char* text;
    const char* name;
    int number;
  } cases[] = {
      {"HD Camera 2", "HD Camera", 2},
      {"Camera", "Camera", -1},
      {"Camera 2x", "Camera 2x", -1},
      {"Camera ", "Camera", 0},
  };
  for (const Case& c : cases) {
    std::string name;
    EXPECT_EQ(SplitDeviceName(c.text, name), c.number) << c.text;
    EXPECT_EQ(name, c.name) << c.text;
  }
  EXPECT_EQ(CheckIndex("12"), 12);
  EXPECT_EQ(CheckIndex("1a"), -1);
  EXPECT_EQ(GetCameraCount(), 0);
  EXPECT_EQ(GetCameraName(), nullptr);
}

}  // namespace
