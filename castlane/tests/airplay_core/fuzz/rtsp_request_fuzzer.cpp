// Feeds arbitrary bytes to the request parser in the pieces a connection might deliver.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "airplay/core/rtsp_request.h"

using zephcastlane::airplay_core::RtspRequest;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the receive size, as the daemon reads at most 1024 bytes a time.
  const std::size_t chunk = 1 + data[0] % 64;
  ++data;
  --size;
  auto request = std::make_unique<RtspRequest>();
  while (size > 0) {
    const std::size_t piece = size < chunk ? size : chunk;
    std::size_t offset = 0;
    while (offset < piece) {
      const std::size_t taken = request->AddData(data + offset, piece - offset);
      offset += taken;
      if (request->has_error()) return 0;
      if (request->is_complete()) {
        (void)request->GetHeader("CSeq");
        (void)request->AllHeaders();
        request = std::make_unique<RtspRequest>();
      } else if (taken == 0) {
        return 0;
      }
    }
    data += piece;
    size -= piece;
  }
  return 0;
}
