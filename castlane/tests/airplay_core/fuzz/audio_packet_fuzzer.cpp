// Audio datagrams of arbitrary bytes through the control parsers and the reorder buffer.
#include <cstddef>
#include <cstdint>

#include "airplay/core/audio_packet.h"
#include "airplay/core/raop_buffer.h"

using namespace zephcastlane::airplay_core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const crypto::Key16 kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  static CoreLogger logger;
  auto buffer = RaopBuffer::Create(logger, kKey, kKey);
  RtpExtender extender;
  // Each datagram: a length byte, then that many bytes; bit 7 of the length sends it to
  // the control port, otherwise to the data port.
  while (size > 1) {
    const bool control = data[0] & 0x80;
    std::size_t length = (static_cast<std::size_t>(data[0] & 0x7F) << 2) + (data[1] & 3);
    data += 2;
    size -= 2;
    if (length > size) length = size;
    if (control) {
      if (length >= 2 && (data[1] & 0x7F) == kControlResent && length > 4) {
        if (auto info = ParseRtpPacket(data + 4, length - 4))
          buffer->Enqueue(data + 4, length - 4, 0, extender.Extend(info->rtp_time));
      } else if (auto sync = ParseSyncPacket(data, length)) {
        extender.Extend(sync->rtp_time);
      }
    } else if (auto info = ParseRtpPacket(data, length)) {
      (void)IsStartMarker(data, length);
      buffer->Enqueue(data, length, 0, extender.Extend(info->rtp_time));
      RaopBuffer::Frame frame;
      while (buffer->Dequeue(info->type & 1, &frame)) {
      }
      buffer->HandleResends([](std::uint16_t, std::uint16_t count) {
        if (count > RaopBuffer::kEntries) __builtin_trap();
      });
    }
    data += length;
    size -= length;
  }
  return 0;
}
