#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <fstream>

#include "common/utils.h"
#include "testsupport/loopback_services.h"

namespace {

TEST(FormattingTest, RoundsHalfAwayFromZero) {
  const std::pair<double, int> cases[] = {{2.5, 3}, {-2.5, -3}, {0.0, 0}, {2.49, 2},
                                          {-2.49, -2}, {0.5, 1}, {-0.5, -1}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(round_double(value), expected) << value;
}

TEST(FormattingTest, RectanglesRelativeToABaseAndOnThePixelGrid) {
  EXPECT_EQ(Utils::normalize(QRectF(60, 30, 40, 20), QRectF(10, 10, 200, 100)),
            QRectF(0.25, 0.2, 0.2, 0.2));
  EXPECT_EQ(Utils::normalize(QRectF(50, 25, 100, 50), QSizeF(200, 100)),
            QRectF(0.25, 0.25, 0.5, 0.5));
  EXPECT_EQ(Utils::dpiAdjustedRect(QRect(0, 0, 10, 10), 2.0), QRectF(0.25, 0.25, 9.5, 9.5));
  EXPECT_EQ(Utils::dpiAdjustedRect(QRect(3, 5, 10, 4), 1.0), QRectF(3.5, 5.5, 9, 3));
  EXPECT_EQ(Utils::dpiAdjustedRect(QRect(1, 1, 3, 3), 1.5),
            QRectF(2.0 / 1.5 + 0.5 / 1.5, 2.0 / 1.5 + 0.5 / 1.5, 5.0 / 1.5 - 1.0 / 1.5,
                   5.0 / 1.5 - 1.0 / 1.5))
      << "1.5 and 4.5 device pixels round away from zero";
}

TEST(FormattingTest, FileSizesSwitchUnitExactlyAtEachPowerOf1024) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0 B"},          {1023, "1023 B"},           {1024, "1.00 KB"},
      {1536, "1.50 KB"},   {1048575, "1024.00 KB"},    {1048576, "1.00 MB"},
      {1073741823, "1024.00 MB"}, {1073741824, "1.00 GB"}, {5497558138880, "5120.00 GB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(Utils::formatFileSize(bytes), text) << bytes;
}

TEST(FormattingTest, DurationTexts) {
  struct Case {
    std::uint64_t ms;
    const char* timestamp;
    const char* covTime;
    const char* covTime2;
    const char* convertTime;
    const char* convertTime2;
  };
  const Case cases[] = {
      {0, "00:00.000", "00:00", "00:00", "00:00:00", "00:00:00.000"},
      {999, "00:00.999", "00:00", "00:00", "00:00:00", "00:00:00.999"},
      {3599999, "59:59.999", "59:59", "59:59", "00:59:59", "00:59:59.999"},
      {3600000, "01:00:00.000", "60:00", "01:00:00", "01:00:00", "01:00:00.000"},
      {3725000, "01:02:05.000", "62:05", "01:02:05", "01:02:05", "01:02:05.000"},
      {6000000, "01:40:00.000", "100:00", "01:40:00", "01:40:00", "01:40:00.000"},
      {360000000, "04:00:00.000", "6000:00", "100:00:00", "100:00:00", "100:00:00.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(Utils::formatTimestamp(c.ms), c.timestamp) << "the time of day wraps at 24 h";
    EXPECT_EQ(Utils::CovTime(c.ms), c.covTime);
    EXPECT_EQ(Utils::CovTime2(c.ms), c.covTime2);
    EXPECT_EQ(Utils::ConvertTime(c.ms), c.convertTime);
    EXPECT_EQ(Utils::ConvertTime2(c.ms), c.convertTime2);
  }
}

TEST(FormattingTest, TimeLeftWithinADay) {
  struct Case {
    std::int64_t seconds;
    const char* text;
    const char* text2;
    std::int64_t leftover;
  };
  const Case cases[] = {
      {3725, "1小时02分", " 1 小时 2 分钟", 5},
      {125, "0小时02分", " 2 分钟 5 秒", 5},
      {0, "0小时00分", "", 0},
      {3600, "1小时00分", " 1 小时", 0},
      {59, "0小时00分", " 59 秒", 59},
      {90061, "1小时01分", " 1 小时 1 分钟", 1},  // the whole day is dropped
      {-1, "未知", "未知", -1},
  };
  for (const Case& c : cases) {
    std::int64_t seconds = c.seconds;
    EXPECT_EQ(Utils::ConvertTimeLeft(seconds), QString::fromUtf8(c.text)) << c.seconds;
    EXPECT_EQ(seconds, c.leftover) << c.seconds;
    seconds = c.seconds;
    EXPECT_EQ(Utils::ConvertTimeLeft2(seconds), QString::fromUtf8(c.text2)) << c.seconds;
    EXPECT_EQ(seconds, c.leftover) << c.seconds;
  }
}

TEST(FormattingTest, JsonValuesAndBytes) {
  EXPECT_EQ(Utils::jsonToString(QJsonObject{{"a", 1}, {"b", "x y"}}), R"({"a":1,"b":"x y"})");
  EXPECT_EQ(Utils::jsonToString(QJsonArray{1, 2}), "[1,2]");
  EXPECT_EQ(Utils::jsonToString(QJsonValue(42)), "");
  EXPECT_EQ(Utils::stringToJson(R"({"a":[1]})"), QJsonValue(QJsonObject{{"a", QJsonArray{1}}}));
  EXPECT_EQ(Utils::stringToJson("[true]"), QJsonValue(QJsonArray{true}));
  EXPECT_TRUE(Utils::stringToJson("42").isNull());
  EXPECT_TRUE(Utils::stringToJson("{broken").isNull());
}

TEST(FormattingTest, FilesAndDigests) {
  zeph::testing::TemporaryFolder folder;
  const std::string path = (folder.path() / "data.bin").string();
  const std::string content(10000, 'z');  // more than two read blocks
  std::ofstream(path, std::ios::binary) << content;
  const QString file = QString::fromStdString(path);
  EXPECT_EQ(Utils::readFile(file), QByteArray::fromStdString(content));
  EXPECT_EQ(Utils::md5(file), Utils::md5(content.data(), int(content.size())));
  EXPECT_EQ(Utils::md5("abc", 3), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(Utils::md5(nullptr, 0), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Utils::readFile(file + ".missing"), QByteArray());
  EXPECT_EQ(Utils::md5(file + ".missing"), QString());
}

TEST(FormattingTest, PinyinInitials) {
  const std::pair<const char*, const char*> cases[] = {
      {"中国abc", "zgabc"}, {"上海", "sh"},  {"Ab-9", "Ab-9"}, {"😀", ""},
      {"é中", "z"},         {"\x7f~", "~"}, {"", ""},
  };
  for (const auto& [text, letters] : cases) {
    EXPECT_EQ(Utils::getFirstLetter(QString::fromUtf8(text)), QString::fromUtf8(letters)) << text;
  }
  EXPECT_EQ(Utils::getFirstLetter(QString::fromUtf8("一丁丂七丄丅丆万丈三上下")), "ydkqsxnwzssx");
}

TEST(FormattingTest, EveryPinyinInitialIsAnInitialLetter) {
  QString all;
  for (char16_t c = 0x4E00; c <= 0x9FA5; ++c) all += QChar(c);
  const QString letters = Utils::getFirstLetter(all);
  ASSERT_EQ(letters.size(), 20902);
  for (const QChar letter : letters) {
    ASSERT_TRUE(letter >= 'a' && letter <= 'z' && letter != 'i' && letter != 'u' && letter != 'v')
        << letter.toLatin1();
  }
}

}  // namespace
