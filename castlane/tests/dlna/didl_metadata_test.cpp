#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dlna/didl_metadata.h"
#include "dlna/renderer/renderer_device.h"

namespace zephcastlane::dlna {
namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;

TEST(TimePosition, SenderNotationBecomesMilliseconds) {
  const struct {
    const char* text;
    std::int64_t expected;
    const char* why;
  } cases[] = {
      {"01:02:03", kHour + 2 * kMinute + 3 * kSecond, "plain"},
      {"0:00:05", 5 * kSecond, "one-digit hours"},
      {"00:01:30.500", 90 * kSecond, "the fraction is ignored"},
      {"00:01:30.999", 90 * kSecond, "dropped, not rounded"},
      {"0:90:00", 90 * kMinute, "minutes above 59 taken as they are"},
      {"-1:00:00", -kHour, "the sign is not checked"},
      {"aa:01:00", kMinute, "a bad field counts 0"},
      {"1:2:3x", kHour + 2 * kMinute, "seconds not wholly a number"},
      {" 1:02:03", kHour + 2 * kMinute + 3 * kSecond, "leading blank accepted"},
      {"1:02:03 ", kHour + 2 * kMinute, "trailing blank spoils the seconds"},
      {"0:00:99999999999", 0, "seconds beyond 32 bits count 0"},
      {"12", 0, "no colons (a track number)"},
      {"1:2:3:4", 0, "three colons"},
      {"", 0, "empty"},
      {"::", 0, "empty fields"},
      // 596523 h 14 min 8 s is 2^31 s: formed in 64 bits, wrapped to 32, never overflowing.
      {"596523:14:08", -2147483648LL * 1000, "the sum wraps to 32 bits"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseTimePosition(c.text), c.expected) << c.why << ": " << c.text;
}

TEST(TimePosition, WrittenWithinOneDay) {
  const struct {
    std::int64_t ms;
    const char* text;
  } cases[] = {{0, "00:00:00"},          {999, "00:00:00"},         {3'725'000, "01:02:05"},
               {86'400'000, "00:00:00"}, {90'061'000, "01:01:01"}, {-1000, "23:59:59"},
               {86'401'000, "00:00:01"}};
  for (const auto& c : cases) EXPECT_EQ(FormatTimePosition(c.ms), c.text) << c.ms;
}

TEST(DidlMetadata, PicksTitleArtistAndAlbumArtLineByLine) {
  const struct {
    std::string text;
    DidlMetadata expected;
    const char* why;
  } cases[] = {
      {"<DIDL-Lite><item><dc:title>Song</dc:title><upnp:artist>Band</upnp:artist>"
       "<upnp:albumArtURI>http://h/a.jpg</upnp:albumArtURI></item></DIDL-Lite>",
       {"Song", "Band", "http://h/a.jpg"}, "all three on one line"},
      {"<upnp:artist>A &amp; B</upnp:artist>\n<upnp:albumArtURI>/c</upnp:albumArtURI>",
       {"", "A & B", "/c"}, "no title, the rest still found"},
      {"<dc:title><![CDATA[A &amp; B]]></dc:title>", {"A & B", "", ""}, "CDATA removed, then decoded"},
      {"<dc:title>A]]></dc:title>", {"A]]>", "", ""}, "only one CDATA marker: kept"},
      {"<dc:title>Tom &amp;amp; Jerry</dc:title>", {"Tom &amp; Jerry", "", ""}, "ampersand decoded last"},
      {"<upnp:albumArtURI>/cover?x=1&amp;y=2</upnp:albumArtURI>", {"", "", "/cover?x=1&amp;y=2"},
       "album art is not decoded"},
      {"<dc:title>Split\n</dc:title>", {"", "", ""}, "closing tag on the next line"},
      {"<dc:title>Split\n</dc:title>\n<dc:title>Later</dc:title>", {"Later", "", ""},
       "a later line supplies the value"},
      {"<dc:title>A</dc:title><dc:title>B</dc:title>", {"A</dc:title><dc:title>B", "", ""},
       "first opening to last closing on the line"},
      {"<dc:title lang=\"en\">X</dc:title>", {"", "", ""}, "attributes hide the element"},
      {"<DC:TITLE>X</DC:TITLE>", {"", "", ""}, "case-sensitive"},
      {"<dc:title></dc:title>", {"", "", ""}, "empty element"},
      {"<dc:title>&lt;b&gt; &quot;q&quot; &#39;s&#39; &apos;</dc:title>", {"<b> \"q\" 's' &apos;", "", ""},
       "the five entities only"},
  };
  for (const auto& c : cases) {
    const DidlMetadata m = ParseDidlMetadata(c.text);
    EXPECT_EQ(m.title, c.expected.title) << c.why;
    EXPECT_EQ(m.artist, c.expected.artist) << c.why;
    EXPECT_EQ(m.albumArtUri, c.expected.albumArtUri) << c.why;
  }
}

TEST(DidlMetadata, ReplaceAllNeverSearchesWhatItInserted) {
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("xyx", "x", ""), "y");
}

}  // namespace
}  // namespace zephcastlane::dlna
