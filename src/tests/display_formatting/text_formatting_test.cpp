#include <gtest/gtest.h>

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "common/text_formatting.h"
#include "common/utils.h"
#include "tests/fixtures/qt_application_environment.h"

namespace {

// Local time is UTC here, and the clipboard and fonts come from Qt's offscreen platform.
class UtcEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
};

[[maybe_unused]] auto* const kUtc = ::testing::AddGlobalTestEnvironment(new UtcEnvironment);
[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment<QGuiApplication>);

TEST(TextFormattingTest, DatesAndTimesByPattern) {
  constexpr qint64 kAfternoon = 1709647629;  // 2024-03-05 14:07:09 UTC
  constexpr qint64 kHalfPastMidnight = 1709598600;  // 2024-03-05 00:30:00 UTC
  struct Case {
    qint64 seconds;
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {0, "yyyy-MM-dd hh:mm:ss", "1970-01-01 00:00:00"},
      {kAfternoon, "yyyy-MM-dd", "2024-03-05"},
      {kAfternoon, "yyyy-MM-dd hh:mm:ss", "2024-03-05 14:07:09"},
      {kAfternoon, "YYYY-mm-DD HH:MM:SS", "2024-03-05 02:07:09"},
      {kHalfPastMidnight, "hh:mm HH", "00:30:00:"},
      {kAfternoon, "MM/dd", ""},
      {kAfternoon, "yyyy-MM", "2024-03-"},
      {kAfternoon, "hh:mm", "14:07:"},
      {kAfternoon, "  yyyy--dd   x  ", "2024-05"},
      {kAfternoon, "yyyy-Mm-xx", "2024-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convSecsSinceEpochToString(c.seconds, c.pattern), c.text) << c.pattern;
  }
}

TEST(TextFormattingTest, TwelveHourDial) {
  struct Case {
    int hour;
    const char* text;
  };
  const Case cases[] = {{0, "00:"}, {12, "12:"}, {13, "01:"}, {23, "11:"}};
  for (const Case& c : cases) {
    EXPECT_EQ(convSecsSinceEpochToString(qint64(c.hour) * 3600 + 1800, "HH"), c.text) << c.hour;
  }
}

TEST(TextFormattingTest, MaskingAndGrouping) {
  EXPECT_EQ(ConvertTime(999ULL), "00:00:00");
  EXPECT_EQ(ConvertTime(3725999ULL), "01:02:05");
  EXPECT_EQ(ConvertTime(360000000ULL), "100:00:00");

  const std::pair<const char*, const char*> phones[] = {
      {"1381234567", "1381234567"}, {"13812345678", "138****5678"},
      {"861381234567890", "861****7890"}, {"", ""}};
  for (const auto& [number, masked] : phones) EXPECT_EQ(phoneNumberEncrypt(number), masked);

  const std::pair<const char*, const char*> emails[] = {
      {"abcdefgh@mail.com", "abc***fgh@mail.com"}, {"ab@mail.com", "a***b@mail.com"},
      {"a@mail.com", "a***a@mail.com"},            {"abcdef@x", "a***f@x"},
      {"@mail.com", "***@mail.com"},               {"no-at-sign", "no-at-sign"},
      {"", ""},                                    {"abcdefg@a@b", "abc***efg@a@b"}};
  for (const auto& [address, masked] : emails) EXPECT_EQ(getMaskedEmail(address), masked);

  const std::pair<const char*, const char*> codes[] = {
      {"123456789", "123 456 789"}, {"12 345 678", "123 456 78"}, {"", ""},
      {"1234", "123 4"},            {"   ", ""},                  {"123", "123"}};
  for (const auto& [code, grouped] : codes) EXPECT_EQ(separateCodeId(code), grouped);
}

TEST(TextFormattingTest, JavascriptStringEscapes) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain text", "plain text"},
      {"\\", "\\\\"},
      {"a\r\nb", "a\\r\\nb"},
      {"say \"hi\" it's", "say \\\"hi\\\" it\\'s"},
      {"\t</script>", "\t</script>"},
      {"", ""},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(escapeJavascriptString(text), escaped);
}

TEST(TextFormattingTest, ColoursAndSystemChecks) {
  const QColor red = rgbaF(255, 0, 0, 0.5);
  EXPECT_TRUE(red.isValid());
  EXPECT_EQ(red.red(), 255);
  EXPECT_NEAR(red.alphaF(), 0.5, 0.01);
  EXPECT_FALSE(rgbaF(256, 0, 0, 1.0).isValid());
  EXPECT_FALSE(Utils::rgbaF(0, -1, 0, 1.0).isValid());
  EXPECT_EQ(Utils::rgbaF(1, 2, 3, 0.25), rgbaF(1, 2, 3, 0.25));
  for (int major : {-3, 0, 1, 11, 99}) EXPECT_TRUE(Utils::IsMacVersionLater(major)) << major;
}

TEST(TextFormattingTest, TextWidthAndClipboard) {
  const QFont font;
  EXPECT_EQ(getTextWidth(font, ""), 0);
  EXPECT_GT(getTextWidth(font, "WWWW"), getTextWidth(font, "W"));

  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(Qt::red);
  SaveToClipboard(image);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(4, 3));
  SaveToClipboard(QImage());
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(4, 3)) << "a null image is ignored";
}

}  // namespace
