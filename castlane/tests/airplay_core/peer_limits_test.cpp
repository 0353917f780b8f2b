// What a peer's request may be: plist shapes, body sizes, protocols, lengths.
#include <gtest/gtest.h>

#include <plist/plist.h>

#include <string>
#include <vector>

#include "airplay/core/plist_guard.h"
#include "airplay/core/plist_ptr.h"
#include "airplay/core/raop.h"
#include "airplay/core/rtsp_request.h"
#include "hostile_plists.h"

namespace zephcastlane::airplay_core::testing {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A SETUP body as a sender writes it, through libplist's own writer (which shares equal
// values between references).
std::vector<std::uint8_t> SetupBody() {
  PlistPtr root(plist_new_dict());
  plist_t streams = plist_new_array();
  for (int type : {110, 96}) {
    plist_t stream = plist_new_dict();
    plist_dict_set_item(stream, "type", plist_new_uint(type));
    plist_dict_set_item(stream, "spf", plist_new_uint(352));
    plist_array_append_item(streams, stream);
  }
  plist_dict_set_item(root.get(), "streams", streams);
  plist_dict_set_item(root.get(), "deviceID", plist_new_string("AA:BB:CC:00:11:22"));
  return PlistToBinary(root.get());
}

TEST(PlistGuardTest, TakesRealBodiesAndRefusesHostileShapes) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> body;
    bool safe;
  };
  std::vector<std::uint8_t> truncated = SetupBody();
  truncated.resize(truncated.size() - 1);
  std::vector<std::uint8_t> badReference = ArrayPlist({{1}, {}});
  badReference[10] = 0x7F;  // object 0's reference now names an object that does not exist
  const Case cases[] = {
      {"a sender's SETUP", SetupBody(), true},
      {"a few levels", NestedPlist(8), true},
      {"as deep as allowed", NestedPlist(128), true},
      {"one level deeper", NestedPlist(129), false},
      {"100,000 levels", NestedPlist(100000), false},
      {"shared once per level, small", ReferenceBombPlist(6), true},
      {"2^26 nodes from a few hundred bytes", ReferenceBombPlist(26), false},
      {"2^64 nodes", ReferenceBombPlist(64), false},
      {"a cycle", ArrayPlist({{1}, {0}}), false},
      {"an object referring to itself", ArrayPlist({{0}}), false},
      {"a reference out of range", badReference, false},
      {"a truncated body", truncated, false},
      {"not a plist", Bytes("volume: -15.000000\r\n"), false},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BinaryPlistShapeIsSafe(c.body), c.safe) << c.what;
    // What passes the check is what the parser is then given.
    EXPECT_EQ(PlistFromBinary(c.body) != nullptr, c.safe) << c.what;
  }
}

TEST(RequestLimitsTest, AnswersCarryAKnownProtocolOnly) {
  struct Case {
    const char* request;
    const char* protocol;
  };
  const Case cases[] = {
      {"OPTIONS * RTSP/1.0\r\nCSeq: 1\r\n\r\n", "RTSP/1.0"},
      {"GET /info HTTP/1.1\r\nCSeq: 1\r\n\r\n", "HTTP/1.1"},
      {"GET /info HTTP/1.0\r\nCSeq: 1\r\n\r\n", "HTTP/1.0"},
      {"GET /info\r\nCSeq: 1\r\n\r\n", "RTSP/1.0"},
  };
  for (const Case& c : cases) {
    RtspRequest request;
    const auto bytes = Bytes(c.request);
    request.AddData(bytes.data(), bytes.size());
    EXPECT_EQ(request.protocol(), c.protocol) << c.request;
  }
}

TEST(RequestLimitsTest, BodiesBeyondTheLimitAreRefusedFromTheirHead) {
  const auto parse = [](const std::string& text) {
    auto request = std::make_unique<RtspRequest>(&Raop::MaxBodyFor);
    const auto bytes = Bytes(text);
    request->AddData(bytes.data(), bytes.size());
    return request;
  };
  EXPECT_TRUE(parse("SETUP rtsp://x/1 RTSP/1.0\r\nCSeq: 1\r\nContent-Length: 18446744073709551615\r\n\r\n")
                  ->has_error());
  EXPECT_TRUE(parse("SETUP rtsp://x/1 RTSP/1.0\r\nCSeq: 1\r\nContent-Length: 65537\r\n\r\n")->has_error());
  EXPECT_FALSE(parse("SETUP rtsp://x/1 RTSP/1.0\r\nCSeq: 1\r\nContent-Length: 65536\r\n\r\n")->has_error());
  EXPECT_TRUE(parse("POST /pair-verify RTSP/1.0\r\nCSeq: 1\r\nContent-Length: 2000\r\n\r\n")->has_error());
  EXPECT_FALSE(parse("SET_PARAMETER rtsp://x/1 RTSP/1.0\r\nCSeq: 1\r\nContent-Length: 2000000\r\n\r\n")
                   ->has_error())
      << "cover art is large";
  // Chunked bodies have no length in their head and are counted as they arrive.
  const std::string chunk(20000, 'x');
  char size[16];
  std::snprintf(size, sizeof size, "%zx", chunk.size());
  EXPECT_TRUE(parse(std::string("TEARDOWN rtsp://x/1 RTSP/1.0\r\nCSeq: 1\r\nTransfer-Encoding: chunked\r\n\r\n") +
                    size + "\r\n" + chunk + "\r\n0\r\n\r\n")
                  ->has_error());
}

}  // namespace
}  // namespace zephcastlane::airplay_core::testing
