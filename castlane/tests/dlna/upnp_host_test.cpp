#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "testsupport/deadline.h"

#include "dlna/upnp/event_publisher.h"
#include "dlna/upnp/http_request.h"
#include "dlna/upnp/soap.h"
#include "dlna/upnp/ssdp_server.h"
#include "dlna/upnp/upnp_service.h"
#include "dlna/upnp/xml_escape.h"

namespace zephcastlane::upnp {
namespace {

TEST(HttpRequestParser, ReadsARequestFedInAnyPieces) {
  const std::string text =
      "POST /AVTransport/control HTTP/1.1\r\nHost: 10.0.0.1\r\nSOAPACTION: \"x#Play\"\r\n"
      "Content-Length: 5\r\n\r\nhello";
  for (std::size_t split = 0; split <= text.size(); split += 7) {
    HttpRequestParser parser;
    auto status = parser.Feed(std::string_view(text).substr(0, split));
    if (status == HttpRequestParser::Status::kNeedMore) status = parser.Feed(std::string_view(text).substr(split));
    ASSERT_EQ(status, HttpRequestParser::Status::kComplete) << split;
    EXPECT_EQ(parser.Request().method, "POST");
    EXPECT_EQ(parser.Request().target, "/AVTransport/control");
    EXPECT_EQ(parser.Request().Header("soapaction"), "\"x#Play\"");
    EXPECT_EQ(parser.Request().body, "hello");
  }
}

TEST(HttpRequestParser, OversizedOrMalformedRequestsAreRefused) {
  const struct {
    std::string text;
    const char* why;
  } cases[] = {
      {"GET / HTTP/1.1\r\nX: " + std::string(9000, 'a') + "\r\n\r\n", "headers beyond 8 KiB"},
      {"POST / HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n", "body beyond the limit"},
      {"GARBAGE\r\n\r\n", "not a request"},
  };
  for (const auto& c : cases) {
    HttpRequestParser parser;
    EXPECT_EQ(parser.Feed(c.text), HttpRequestParser::Status::kError) << c.why;
  }
  std::string many = "GET / HTTP/1.1\r\n";
  for (int i = 0; i < 70; ++i) many += "H" + std::to_string(i) + ": v\r\n";
  HttpRequestParser parser;
  EXPECT_EQ(parser.Feed(many + "\r\n"), HttpRequestParser::Status::kError) << "too many headers";
}

TEST(SsdpSearch, AnswersMatchTheSearchTarget) {
  SsdpAdvertisement ad;
  ad.uuid = "u1";
  ad.deviceType = "urn:schemas-upnp-org:device:MediaRenderer:1";
  ad.serviceTypes = {"urn:schemas-upnp-org:service:AVTransport:1"};
  const struct {
    const char* man;
    const char* st;
    std::size_t answers;
    const char* first_usn;
  } cases[] = {
      {"\"ssdp:discover\"", "ssdp:all", 4, "uuid:u1::upnp:rootdevice"},
      {"\"ssdp:discover\"", "upnp:rootdevice", 1, "uuid:u1::upnp:rootdevice"},
      {"\"ssdp:discover\"", "uuid:u1", 1, "uuid:u1"},
      {"\"ssdp:discover\"", "urn:schemas-upnp-org:device:MediaRenderer:1", 1,
       "uuid:u1::urn:schemas-upnp-org:device:MediaRenderer:1"},
      {"\"ssdp:discover\"", "urn:schemas-upnp-org:device:MediaRenderer:2", 0, ""},
      {"\"ssdp:discover\"", "urn:schemas-upnp-org:device:MediaServer:1", 0, ""},
      {"ssdp:discover", "ssdp:all", 0, ""},  // MAN must be quoted
  };
  for (const auto& c : cases) {
    const auto request = HttpRequestParser::ParseDatagram(
        std::string("M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMAN: ") + c.man +
        "\r\nMX: 1\r\nST: " + c.st + "\r\n\r\n");
    ASSERT_TRUE(request) << c.st;
    const auto answers = SsdpServer::MatchSearch(*request, ad);
    ASSERT_EQ(answers.size(), c.answers) << c.st;
    if (!answers.empty()) {
      EXPECT_EQ(answers.front().second, c.first_usn);
    }
  }
}

TEST(GenaCallback, OnlyTheSubscribersOwnAddressIsAccepted) {
  const auto peer = asio::ip::make_address("10.0.0.7");
  const struct {
    const char* header;
    bool accepted;
    const char* why;
  } cases[] = {
      {"<http://10.0.0.7:4004/ev>", true, "its own address"},
      {"<http://10.0.0.8:4004/ev>", false, "a third party"},
      {"<http://example.org/ev>", false, "a name, not an address"},
      {"<https://10.0.0.7/ev>", false, "another scheme"},
      {"http://10.0.0.7/ev", false, "no angle brackets"},
      {"<http://10.0.0.7:0/ev>", false, "port 0"},
      {"<http://10.0.0.7:80/a b>", false, "a blank in the path"},
  };
  for (const auto& c : cases) {
    std::string path;
    EXPECT_EQ(EventPublisher::ParseCallback(c.header, peer, &path).has_value(), c.accepted) << c.why;
  }
  std::string path;
  EXPECT_TRUE(EventPublisher::ParseCallback("<http://10.0.0.7/x>", asio::ip::make_address("::ffff:10.0.0.7"), &path))
      << "a v4-mapped peer";
}

TEST(Soap, ReadsTheActionAndItsDecodedArguments) {
  const auto request = ParseSoapRequest(
      "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<s:Body><u:SetAVTransportURI xmlns:u=\"urn:schemas-upnp-org:service:AVTransport:1\">"
      "<InstanceID>0</InstanceID><CurrentURI>http://a/?x=1&amp;y=2</CurrentURI>"
      "<CurrentURIMetaData><![CDATA[<DIDL-Lite/>]]></CurrentURIMetaData>"
      "</u:SetAVTransportURI></s:Body></s:Envelope>");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->actionName, "SetAVTransportURI");
  EXPECT_EQ(request->serviceType, "urn:schemas-upnp-org:service:AVTransport:1");
  ASSERT_EQ(request->arguments.size(), 3u);
  EXPECT_EQ(request->arguments[1].second, "http://a/?x=1&y=2");
  EXPECT_EQ(request->arguments[2].second, "<DIDL-Lite/>");
  for (const char* bad : {"", "<a/>", "<s:Envelope xmlns:s=\"wrong\"><s:Body><x/></s:Body></s:Envelope>",
                          "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body/></s:Envelope>",
                          "<unclosed"}) {
    EXPECT_FALSE(ParseSoapRequest(bad)) << bad;
  }
}

TEST(Soap, AnswersEscapeWhatTheyCarry) {
  const std::string answer = FormatSoapResponse("urn:x", "GetMediaInfo", {{"CurrentURI", "</a><b>&\"'"}});
  EXPECT_NE(answer.find("<CurrentURI>&lt;/a&gt;&lt;b&gt;&amp;&quot;&apos;</CurrentURI>"), std::string::npos);
  EXPECT_EQ(EscapeXml("plain"), "plain");
  EXPECT_NE(FormatSoapFault(606, "<x>").find("<errorDescription>&lt;x&gt;</errorDescription>"), std::string::npos);
}

}  // namespace
}  // namespace zephcastlane::upnp

namespace zephcastlane::upnp {
namespace {

TEST(GenaSubscriptions, AreBoundedAndRenewedOnlyByTheirSid) {
  asio::io_context io;  // never run: no event is sent
  ServiceSpec spec;
  spec.variables = {{"LastChange", "string", "", {}, true, false, false}};
  auto publisher = std::make_shared<EventPublisher>(io, std::make_shared<UpnpService>(spec));
  const auto subscribe = [&](const std::string& extra) {
    auto request = HttpRequestParser::ParseDatagram("SUBSCRIBE /e HTTP/1.1\r\n" + extra + "\r\n");
    return publisher->HandleSubscribe(*request, asio::ip::make_address("10.0.0.7"));
  };
  std::string sid;
  for (std::size_t i = 0; i < EventPublisher::kMaxSubscriptions; ++i) {
    const std::string answer = subscribe("NT: upnp:event\r\nCALLBACK: <http://10.0.0.7:5000/>\r\n");
    ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    sid = answer.substr(answer.find("SID: ") + 5, 41);
  }
  EXPECT_EQ(subscribe("NT: upnp:event\r\nCALLBACK: <http://10.0.0.7:5000/>\r\n").rfind("HTTP/1.1 503", 0), 0u);
  EXPECT_EQ(subscribe("SID: " + sid + "\r\nTIMEOUT: Second-60\r\n").rfind("HTTP/1.1 200", 0), 0u);
  EXPECT_EQ(subscribe("SID: uuid:unknown\r\n").rfind("HTTP/1.1 412", 0), 0u);
  EXPECT_EQ(subscribe("NT: upnp:event\r\nCALLBACK: <http://10.0.0.9:5000/>\r\n").rfind("HTTP/1.1 412", 0), 0u)
      << "another host's callback";
}

}  // namespace
}  // namespace zephcastlane::upnp

namespace zephcastlane::upnp {
namespace {

// A change made right after SUBSCRIBE must not overtake the initial event: control points take
// SEQ 0 as the full state and resubscribe on gaps.
TEST(GenaEvents, TheFirstNotifyIsTheInitialEventWithSequenceZero) {
  asio::io_context io;
  asio::ip::tcp::acceptor subscriber(io, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
  ServiceSpec spec;
  spec.lastChangeNamespace = "urn:schemas-upnp-org:metadata-1-0/AVT/";
  spec.variables = {{"TransportState", "string", "NO_MEDIA_PRESENT", {}, false, true, false},
                    {"TransportStatus", "string", "OK", {}, false, true, false},
                    {"LastChange", "string", "", {}, true, false, false}};
  const auto service = std::make_shared<UpnpService>(spec);
  auto publisher = std::make_shared<EventPublisher>(io, service);
  const auto request = HttpRequestParser::ParseDatagram(
      "SUBSCRIBE /e HTTP/1.1\r\nNT: upnp:event\r\nCALLBACK: <http://127.0.0.1:" +
      std::to_string(subscriber.local_endpoint().port()) + "/ev>\r\n\r\n");
  ASSERT_EQ(publisher->HandleSubscribe(*request, asio::ip::make_address("127.0.0.1")).rfind("HTTP/1.1 200", 0), 0u);
  ASSERT_EQ(service->SetStateVariable("TransportState", "PLAYING"), 0);
  publisher->OnServiceChanged();

  std::string notify;
  asio::ip::tcp::socket connection(io);
  asio::streambuf received;
  subscriber.async_accept(connection, [&](const asio::error_code& error) {
    ASSERT_FALSE(error);
    asio::async_read_until(connection, received, "</e:propertyset>", [&](const asio::error_code&, std::size_t) {
      notify.assign(asio::buffers_begin(received.data()), asio::buffers_end(received.data()));
      io.stop();
    });
  });
  io.run_for(zeph::testing::allowed(std::chrono::seconds(10)));
  publisher->Close();
  ASSERT_FALSE(notify.empty()) << "no NOTIFY arrived";
  EXPECT_NE(notify.find("SEQ: 0\r\n"), std::string::npos) << notify;
  EXPECT_NE(notify.find("TransportStatus"), std::string::npos) << "the first event carries every value: " << notify;
  EXPECT_NE(notify.find("PLAYING"), std::string::npos) << "and the change made before it: " << notify;
}

}  // namespace
}  // namespace zephcastlane::upnp
