// A mirror stream of arbitrary bytes: headers, codec payloads and video payloads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "airplay/core/mirror_cipher.h"
#include "airplay/core/mirror_packet.h"

using namespace zephcastlane::airplay_core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const crypto::Key16 kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  auto cipher = MirrorCipher::Create(kKey, 7);
  while (size >= kMirrorHeaderSize) {
    const MirrorHeader header = ParseMirrorHeader(data);
    data += kMirrorHeaderSize;
    size -= kMirrorHeaderSize;
    if (header.payload_size > kMirrorMaxPayload) return 0;
    const std::size_t length = header.payload_size < size ? header.payload_size : size;
    std::vector<std::uint8_t> payload(data, data + length);
    if (header.type == kMirrorCodec) {
      std::string error;
      (void)ParseCodecPayload(payload.data(), payload.size(), &error);
    } else if (header.type == kMirrorVideo) {
      std::vector<std::uint8_t> output(payload.size());
      cipher->Decrypt(payload.data(), output.data(), output.size());
      (void)RewriteNalUnits(output.data(), output.size(), header.flags & 1);
      (void)RewriteNalUnits(payload.data(), payload.size(), false);  // unencrypted structure too
    }
    data += length;
    size -= length;
  }
  return 0;
}
