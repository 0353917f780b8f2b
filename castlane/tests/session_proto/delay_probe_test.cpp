#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "proto/delay_probe.h"

namespace session_proto_test {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr milliseconds At(int h, int m, int s, int ms) {
  return hours(h) + minutes(m) + seconds(s) + milliseconds(ms);
}

TEST(DelayProbe, TimeTextIsZeroPaddedAndWrapsAtMidnight) {
  const struct Case {
    milliseconds timeOfDay;
    const char* text;
  } cases[] = {
      {At(9, 5, 3, 7), "09:05:03:007"},
      {At(0, 0, 0, 0), "00:00:00:000"},
      {At(23, 59, 59, 999), "23:59:59:999"},
      {proto::kOneDay + milliseconds(5), "00:00:00:005"},
      {milliseconds(-1), "23:59:59:999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(proto::ProbeTimeText(c.timeOfDay), c.text);
  }
}

TEST(DelayProbe, ParsesOnlyFourInRangeNumbersWithTrailingWhiteSpace) {
  const struct Case {
    const char* text;
    std::optional<milliseconds> parsed;
  } cases[] = {
      {"09:05:03:007", At(9, 5, 3, 7)},
      {"23:59:59:999", At(23, 59, 59, 999)},
      {"9:5:3:7", At(9, 5, 3, 7)},
      {"09:05:03:007 \t\r\n", At(9, 5, 3, 7)},
      {"24:00:00:000", std::nullopt},
      {"09:60:00:000", std::nullopt},
      {"09:05:60:000", std::nullopt},
      {"09:05:03:1000", std::nullopt},
      {"09-05-03-007", std::nullopt},
      {"09:05:03.007", std::nullopt},
      {"09:05:03", std::nullopt},
      {"09:05:03:007:1", std::nullopt},
      {"09:05:03:007x", std::nullopt},
      {"09:05:03:-7", std::nullopt},
      {"09:05:03:99999999999999999999", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(proto::ParseProbeTime(c.text), c.parsed) << c.text;
  }
}

TEST(DelayProbe, DelayIsHalfTheRoundTripAndNeverUnderOneMillisecond) {
  const struct Case {
    const char* what;
    const char* probe;
    milliseconds now;
    milliseconds delay;
  } cases[] = {
      {"plain", "09:05:03:007", At(9, 5, 3, 107), milliseconds(50)},
      {"odd round trip rounds down", "09:05:03:007", At(9, 5, 3, 12), milliseconds(2)},
      {"across midnight", "23:59:59:900", At(0, 0, 0, 100), milliseconds(100)},
      {"now given past a whole day", "23:59:59:900", proto::kOneDay + At(0, 0, 0, 100),
       milliseconds(100)},
      {"same millisecond", "09:05:03:007", At(9, 5, 3, 7), milliseconds(1)},
      {"within 1 ms", "09:05:03:007", At(9, 5, 3, 8), milliseconds(1)},
      {"2 ms", "09:05:03:007", At(9, 5, 3, 9), milliseconds(1)},
      {"3 ms", "09:05:03:007", At(9, 5, 3, 10), milliseconds(1)},
      {"4 ms", "09:05:03:007", At(9, 5, 3, 11), milliseconds(2)},
      {"unparsable echo", "9.05.03.007", At(9, 5, 3, 500), milliseconds(1)},
      {"empty echo", "", At(9, 5, 3, 500), milliseconds(1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(proto::ProbeDelay(c.probe, c.now), c.delay) << c.what;
  }
}

TEST(DelayProbe, TheLocalTimeOfDayMakesAProbeTextThatParses) {
  const milliseconds now = proto::LocalTimeOfDay();
  EXPECT_GE(now, milliseconds::zero());
  EXPECT_LT(now, proto::kOneDay);
  EXPECT_EQ(proto::ParseProbeTime(proto::ProbeTimeText(now)), now);
}

}  // namespace
}  // namespace session_proto_test
