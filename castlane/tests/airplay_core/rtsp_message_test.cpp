// Requests assembled from a connection's bytes, and responses built as text.
#include <gtest/gtest.h>

#include <string>

#include "airplay/core/rtsp_request.h"
#include "airplay/core/rtsp_response.h"

namespace zephcastlane::airplay_core {
namespace {

std::size_t Feed(RtspRequest& request, const std::string& text) {
  return request.AddData(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

TEST(RtspRequestTest, RequestArrivingByteByByteIsCompleteOnceWithHeadersInOnePiece) {
  const std::string text =
      "SET_PARAMETER rtsp://10.0.0.2/1 RTSP/1.0\r\nCSeq: 7\r\nContent-Type: text/parameters\r\n"
      "Content-Length: 20\r\n\r\nvolume: -15.000000\r\n";
  RtspRequest request;
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_FALSE(request.is_complete()) << "complete early at byte " << i;
    EXPECT_EQ(Feed(request, text.substr(i, 1)), 1u);
  }
  ASSERT_TRUE(request.is_complete());
  EXPECT_FALSE(request.has_error());
  EXPECT_EQ(request.method(), "SET_PARAMETER");
  EXPECT_EQ(request.url(), "rtsp://10.0.0.2/1");
  EXPECT_EQ(request.protocol(), "RTSP/1.0");
  EXPECT_STREQ(request.GetHeader("Content-Type"), "text/parameters");
  EXPECT_EQ(request.GetHeader("content-type"), nullptr) << "names compare case-sensitively";
  EXPECT_EQ(std::string(request.body().begin(), request.body().end()), "volume: -15.000000\r\n");
}

TEST(RtspRequestTest, TwoRequestsInOneReceiveAreSeparated) {
  const std::string first = "OPTIONS * RTSP/1.0\r\nCSeq: 1\r\n\r\n";
  const std::string second = "GET /info HTTP/1.1\r\nCSeq: 2\r\n\r\n";
  RtspRequest request;
  const std::size_t taken = Feed(request, first + second);
  ASSERT_TRUE(request.is_complete());
  EXPECT_EQ(taken, first.size());
  EXPECT_EQ(request.method(), "OPTIONS");
  RtspRequest next;
  EXPECT_EQ(Feed(next, (first + second).substr(taken)), second.size());
  ASSERT_TRUE(next.is_complete());
  EXPECT_EQ(next.url(), "/info");
  EXPECT_EQ(next.protocol(), "HTTP/1.1");
  EXPECT_STREQ(next.GetHeader("CSeq"), "2");
}

TEST(RtspRequestTest, PeerSentSizesBeyondTheLimitsAreParseErrors) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"oversize body", "POST /pair-setup RTSP/1.0\r\nCSeq: 1\r\nContent-Length: " +
                            std::to_string(RtspRequest::kMaxBodyBytes + 1) + "\r\n\r\n"},
      {"too many headers",
       [] {
         std::string text = "OPTIONS * RTSP/1.0\r\n";
         for (std::size_t i = 0; i <= RtspRequest::kMaxHeaderCount; ++i)
           text += "X-" + std::to_string(i) + ": v\r\n";
         return text + "\r\n";
       }()},
      {"oversize header", "OPTIONS * RTSP/1.0\r\nX: " + std::string(RtspRequest::kMaxHeadBytes, 'a') +
                              "\r\n\r\n"},
      {"not a request", "\x16\x03\x01 garbage\r\n\r\n"},
  };
  for (const auto& c : cases) {
    RtspRequest request;
    Feed(request, c.text);
    EXPECT_TRUE(request.has_error()) << c.what;
    EXPECT_FALSE(request.is_complete()) << c.what;
    EXPECT_TRUE(request.body().empty()) << c.what;
  }
}

TEST(RtspResponseTest, EmptyBodyWithContentTypeGetsContentLengthZero) {
  RtspResponse response("RTSP/1.0", 200, "OK");
  response.AddHeader("Content-Type", "application/octet-stream");
  response.Finish(nullptr, 0);
  EXPECT_EQ(response.data(),
            "RTSP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 0\r\n\r\n");

  RtspResponse plain("RTSP/1.0", 200, "OK");
  plain.AddHeader("CSeq", "3");
  plain.Finish(nullptr, 0);
  EXPECT_EQ(plain.data(), "RTSP/1.0 200 OK\r\nCSeq: 3\r\n\r\n");

  RtspResponse with_body("HTTP/1.1", 200, "OK");
  const std::uint8_t body[] = {'a', 'b', 'c'};
  with_body.Finish(body, sizeof(body));
  EXPECT_EQ(with_body.data(), "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc");
}

TEST(RtspResponseTest, DisconnectWithCodeReplacesStatusAndDropsEarlierHeaders) {
  RtspResponse response("RTSP/1.0", 200, "OK");
  response.AddHeader("Content-Type", "application/octet-stream");
  response.SetDisconnect(500, "Incorrect pair-verify signature");
  response.AddHeader("CSeq", "4");
  response.Finish(nullptr, 0);
  EXPECT_TRUE(response.disconnect());
  EXPECT_EQ(response.data(),
            "RTSP/1.0 500 Incorrect pair-verify signature\r\nConnection: close\r\nCSeq: 4\r\n\r\n");

  RtspResponse keep("RTSP/1.0", 200, "OK");
  keep.AddHeader("CSeq", "5");
  keep.SetDisconnect(-1, "");
  keep.Finish(nullptr, 0);
  EXPECT_EQ(keep.data(), "RTSP/1.0 200 OK\r\nCSeq: 5\r\nConnection: close\r\n\r\n");
}

}  // namespace
}  // namespace zephcastlane::airplay_core
