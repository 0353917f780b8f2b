#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>

#include "base/byte_array.h"
#include "base/system_error.h"
#include "base/system_time.h"
#include "serialize_sample.pb.h"

namespace {

TEST(ByteArrayTest, HexText) {
  const base::ByteArray bytes = {0x00, 0x7F, 0x80, 0xFF};
  EXPECT_EQ(base::toHex(bytes), "007F80FF");
  std::ostringstream stream;
  base::operator<<(stream, bytes);
  EXPECT_EQ(stream.str(), "007F80FF");
  EXPECT_EQ(base::toHex({}), "");

  struct Case {
    const char* text;
    base::ByteArray bytes;
  };
  const Case cases[] = {
      {"0aFF", {0x0A, 0xFF}}, {"0AfF", {0x0A, 0xFF}}, {"abc", {0x0A, 0xBC}},
      {"12:34", {0x12, 0x34}}, {"", {}},             {"xyz-", {}},
      {"f", {0x0F}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base::fromHex(c.text), c.bytes) << c.text;
  }
}

TEST(ByteArrayTest, OrderingIsByLengthThenUnsignedBytes) {
  EXPECT_EQ(base::compare({0x01, 0x02}, {0x01, 0x02, 0x00}), -1);
  EXPECT_EQ(base::compare({0x01, 0x02, 0x00}, {0x01, 0x02}), 1);
  EXPECT_GT(base::compare({0x01, 0xFF}, {0x01, 0x02}), 0);
  EXPECT_LT(base::compare({0x01, 0x02}, {0x01, 0xFF}), 0);
  EXPECT_EQ(base::compare({}, {}), 0);
  EXPECT_EQ(base::compare({0x05}, {0x05}), 0);
}

TEST(ByteArrayTest, CopiesKeepEveryByte) {
  EXPECT_TRUE(base::fromData(nullptr, 4).empty());
  const char raw[] = {'a', '\0', 'b'};
  const base::ByteArray bytes = base::fromData(raw, sizeof(raw));
  EXPECT_EQ(bytes, (base::ByteArray{'a', 0, 'b'}));
  EXPECT_EQ(base::toStdString(bytes), std::string(raw, sizeof(raw)));
  EXPECT_EQ(base::fromStdString(std::string_view()), base::ByteArray());
  EXPECT_EQ(base::fromStdString(std::string(raw, sizeof(raw))), bytes);
}

TEST(ByteArrayTest, SerializesLiteMessages) {
  castlane::test::SerializeSample message;
  EXPECT_TRUE(base::serialize(message).empty());

  message.set_number(2);
  message.set_name("ab");
  message.mutable_child()->set_number(1);
  // Field 1 varint, field 2 length-delimited "ab", field 3 the sub-message {1: 1}.
  EXPECT_EQ(base::toHex(base::serialize(message)), "0802120261621A020801");
}

TEST(SystemErrorTest, TextAndScopedErrorNumber) {
  EXPECT_EQ(base::SystemError(ENOENT).toString(), "No such file or directory");
  errno = EINTR;
  {
    base::ScopedClearLastErrorBase keep;
    EXPECT_EQ(errno, 0);
    errno = EBADF;
    EXPECT_EQ(base::SystemError::last().code(), EBADF);
  }
  EXPECT_EQ(errno, EINTR);
}

TEST(SystemTimeTest, FormattedEpochTimesAndNow) {
  const char* savedZone = std::getenv("TZ");
  const std::string zone = savedZone ? savedZone : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  EXPECT_EQ(base::SystemTime::fromTimeSinceEpoch(86400 + 3661, "%Y-%m-%d %H:%M:%S"),
            "1970-01-02 01:01:01");
  // A result longer than 49 characters does not fit the buffer and yields nothing.
  EXPECT_EQ(base::SystemTime::fromTimeSinceEpoch(0, std::string(60, 'x')), "");
  if (savedZone) {
    ::setenv("TZ", zone.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();

  const base::SystemTime now = base::SystemTime::now();
  EXPECT_GE(now.year(), 2024);
  EXPECT_GE(now.month(), 1);
  EXPECT_LE(now.month(), 12);
  EXPECT_GE(now.millisecond(), 0);
  EXPECT_LE(now.millisecond(), 999);
}

}  // namespace
