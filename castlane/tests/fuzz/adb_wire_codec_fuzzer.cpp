// Feeds arbitrary bytes from the phone side to every decoder of the debug-bridge wire
// codec: as a stream of length-prefixed messages, as single messages and as media frame
// headers. The address sanitizer catches any read outside the input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/adb_wire_codec.h"

namespace {

using namespace zephcc::platform;

void DecodeMessage(const std::uint8_t* data, std::size_t length) {
  std::string text;
  DecodeAdbHostCommand(data, length, &text);
  DecodeAdbClientCommand(data, length, &text);
  AdbEncodeConfigValues values;
  DecodeAdbClientEncodeConfig(data, length, &values);

  ByteBuffer payload;
  AdbMediaPacketInfo packet;
  AdbVideoFormatInfo video;
  AdbAudioFormatInfo audio;
  if (DecodeAdbHostPacket(data, length, &payload, &packet, &video, &audio) == 0) {
    // The packet must describe bytes inside its own payload buffer.
    if (packet.data != payload.data() || packet.size != payload.size()) __builtin_trap();
    if (packet.size == 0 || packet.size > kAdbMaxFrameLength) __builtin_trap();
  }
  DecodeAdbHostVideoPacket(data, length, &payload, &packet, &video);
  DecodeAdbHostAudioPacket(data, length, &payload, &packet, &audio);
}

// Reads the input the way the route's socket reader does: a prefix byte by byte, then
// exactly that many message bytes.
void DecodeStream(const std::uint8_t* data, std::size_t size) {
  std::size_t offset = 0;
  while (offset < size) {
    std::uint64_t length = 0;
    std::uint32_t shift = 0;
    bool done = false;
    while (!done && offset < size) {
      if (DecodeVarintStep(data[offset++], &length, &shift, &done) != 0) return;
    }
    if (!done || length == 0 || length > size - offset) return;
    DecodeMessage(data + offset, static_cast<std::size_t>(length));
    offset += static_cast<std::size_t>(length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecodeStream(data, size);
  if (size > 0) DecodeMessage(data, size);

  AdbAvFrameHeader header;
  if (ParseAdbAvFrameHeader(data, size, &header) == 0 && size > kAdbAvFrameHeaderSize) {
    const std::size_t available = size - kAdbAvFrameHeaderSize;
    const std::size_t payload = header.length < available ? header.length : available;
    ByteBuffer frame;
    BuildAdbAvFrame(header.type & 1u, data + kAdbAvFrameHeaderSize, payload, &frame);
  }
  return 0;
}
