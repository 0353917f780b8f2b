// Feeds arbitrary bytes to the request parser in the pieces a connection might deliver, and
// arbitrary plist bodies to the RTSP server's SETUP, TEARDOWN and pair-setup-pin handlers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "airplay/core/raop.h"
#include "airplay/core/rtsp_request.h"
#include "airplay/core/rtsp_response.h"
#include "airplay/core/state_directory.h"

namespace zephcastlane::airplay_core {

// The server's connection entry points, as the daemon calls them.
struct RaopHandlerAccess {
  static void* Open(Raop& raop) {
    static const std::uint8_t kLoopback[4] = {127, 0, 0, 1};
    return Raop::ConnInit(&raop, kLoopback, 4, kLoopback, 4, 0);
  }
  static void Request(void* connection, const RtspRequest& request) {
    std::unique_ptr<RtspResponse> response;
    Raop::ConnRequest(connection, request, &response);
  }
  static void Close(void* connection) { Raop::ConnDestroy(connection); }
};

}  // namespace zephcastlane::airplay_core

namespace {

using zephcastlane::airplay_core::Raop;
using zephcastlane::airplay_core::RaopHandlerAccess;
using zephcastlane::airplay_core::RtspRequest;

// One server for the whole run; its identity lives in a folder of its own.
Raop& Server() {
  static const std::unique_ptr<Raop> raop = [] {
    char folder[] = "/tmp/airplay-fuzz-XXXXXX";
    zephcastlane::airplay_core::SetStateDirectoryForTesting(::mkdtemp(folder));
    int error = 0;
    auto server = Raop::Create({}, &error);
    if (!server || server->Init() != 0) std::abort();
    return server;
  }();
  return *raop;
}

// A plist body for one of the three handlers that parse one.
void FeedHandler(int route, const std::uint8_t* data, std::size_t size) {
  static const char* kHeads[] = {"SETUP rtsp://127.0.0.1/1", "TEARDOWN rtsp://127.0.0.1/1",
                                 "POST /pair-setup-pin"};
  const std::string head = std::string(kHeads[route]) +
                           " RTSP/1.0\r\nCSeq: 1\r\nContent-Type: application/x-apple-binary-plist\r\n"
                           "Content-Length: " + std::to_string(size) + "\r\n\r\n";
  RtspRequest request(&Raop::MaxBodyFor);
  request.AddData(reinterpret_cast<const std::uint8_t*>(head.data()), head.size());
  if (size > 0) request.AddData(data, size);
  if (!request.is_complete()) return;
  void* connection = RaopHandlerAccess::Open(Server());
  RaopHandlerAccess::Request(connection, request);
  RaopHandlerAccess::Close(connection);
}

void FeedParser(std::size_t chunk, const std::uint8_t* data, std::size_t size) {
  auto request = std::make_unique<RtspRequest>();
  while (size > 0) {
    const std::size_t piece = size < chunk ? size : chunk;
    std::size_t offset = 0;
    while (offset < piece) {
      const std::size_t taken = request->AddData(data + offset, piece - offset);
      offset += taken;
      if (request->has_error()) return;
      if (request->is_complete()) {
        (void)request->GetHeader("CSeq");
        (void)request->AllHeaders();
        request = std::make_unique<RtspRequest>();
      } else if (taken == 0) {
        return;
      }
    }
    data += piece;
    size -= piece;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte's top two bits pick a handler (1 to 3) or the parser (0); for the parser
  // the rest picks the receive size, as the daemon reads at most 1024 bytes a time.
  const int route = data[0] >> 6;
  const std::size_t chunk = 1 + data[0] % 64;
  if (route > 0) {
    FeedHandler(route - 1, data + 1, size - 1);
  } else {
    FeedParser(chunk, data + 1, size - 1);
  }
  return 0;
}
