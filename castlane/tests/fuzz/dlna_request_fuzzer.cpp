// Feeds arbitrary bytes to what the DLNA renderer reads from the network: HTTP requests (fed
// in two pieces), SSDP datagrams with the search matching, SOAP control bodies, GENA callback
// headers, DIDL-Lite metadata and seek targets. SOAP answers built from a parsed request must
// parse again with the same argument values, so escaping can never be broken from outside.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dlna/didl_metadata.h"
#include "dlna/upnp/event_publisher.h"
#include "dlna/upnp/http_request.h"
#include "dlna/upnp/soap.h"
#include "dlna/upnp/ssdp_server.h"

namespace {

using namespace zephcastlane;

void FuzzHttp(std::string_view input) {
  const std::size_t split = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % input.size();
  upnp::HttpRequestParser parser;
  if (parser.Feed(input.substr(0, split)) == upnp::HttpRequestParser::Status::kNeedMore) {
    parser.Feed(input.substr(split));
  }
  if (const auto datagram = upnp::HttpRequestParser::ParseDatagram(input)) {
    upnp::SsdpAdvertisement advertisement;
    advertisement.uuid = "0f0e0d0c-0b0a-4908-8706-050403020100";
    advertisement.deviceType = "urn:schemas-upnp-org:device:MediaRenderer:1";
    advertisement.serviceTypes = {"urn:schemas-upnp-org:service:AVTransport:1"};
    for (const auto& [st, usn] : upnp::SsdpServer::MatchSearch(*datagram, advertisement)) {
      // Answers carry only our own names or the searched type, never CR or LF from outside.
      if (st.find_first_of("\r\n") != std::string::npos) __builtin_trap();
      if (usn.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    }
  }
}

void FuzzSoap(std::string_view input) {
  const auto request = upnp::ParseSoapRequest(input);
  if (!request) return;
  const std::string answer =
      upnp::FormatSoapResponse(request->serviceType, "Fuzz", request->arguments);
  const auto again = upnp::ParseSoapRequest(answer);
  if (!again || again->arguments.size() != request->arguments.size()) __builtin_trap();
  for (std::size_t i = 0; i < request->arguments.size(); ++i) {
    const std::string& value = request->arguments[i].second;
    if (value.find('\r') == std::string::npos && again->arguments[i].second != value) __builtin_trap();
  }
  upnp::FormatSoapFault(402, request->actionName);
}

void FuzzText(std::string_view input) {
  const std::string text(input);
  dlna::ParseDidlMetadata(text);
  dlna::ParseTimePosition(text);
  std::string path;
  const auto callback =
      upnp::EventPublisher::ParseCallback(text, asio::ip::make_address("10.0.0.1"), &path);
  // A callback goes only back to the subscriber, and its path cannot split the NOTIFY header.
  if (callback && callback->address() != asio::ip::make_address("10.0.0.1")) __builtin_trap();
  if (callback && path.find_first_of("\r\n ") != std::string::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: FuzzHttp(input); break;
    case 1: FuzzSoap(input); break;
    default: FuzzText(input); break;
  }
  return 0;
}
