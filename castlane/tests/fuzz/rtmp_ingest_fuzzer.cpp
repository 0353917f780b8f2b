// Feeds arbitrary bytes from a publisher to the RTMP ingest's protocol handling: the
// handshake, chunks and AMF0 commands of one connection (after a valid handshake, so the
// fuzzer reaches the chunk layer quickly), AMF0 values on their own, and FLV video and audio
// tag bodies. Every publish is accepted, so media messages reach the FLV reader. The
// address sanitizer catches any read outside the input; the reader's frames are checked.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rtmp/kit/amf0.h"
#include "rtmp/kit/flv_frame_reader.h"
#include "rtmp/kit/rtmp_server_protocol.h"

namespace {

using namespace zephcastlane::kit;

void CheckFrames(const std::optional<std::vector<MediaFrame>>& frames) {
  if (!frames) return;
  for (const MediaFrame& frame : *frames) {
    if (frame.data.empty() || frame.prefixSize > frame.data.size()) __builtin_trap();
  }
}

void FeedConnection(const uint8_t* data, size_t size, bool withHandshake) {
  FlvFrameReader frames;
  RtmpServerProtocol protocol({[](const std::vector<uint8_t>&) {},
                               [](const std::string&, const std::string&) {
                                 return RtmpServerProtocol::PublishAnswer{true, {}};
                               },
                               [](const Amf0Value&) {},
                               [&frames](const RtmpMessage& message) {
                                 const auto& body = message.payload;
                                 CheckFrames(message.type == 8
                                                 ? frames.readAudio(body.data(), body.size(), message.timestamp)
                                                 : frames.readVideo(body.data(), body.size(), message.timestamp));
                               }});
  if (withHandshake) {
    std::vector<uint8_t> handshake(1 + 2 * 1536, 0);
    handshake[0] = 3;
    if (!protocol.feed(handshake.data(), handshake.size())) __builtin_trap();
  }
  // In a few pieces, as a socket would deliver them.
  size_t offset = 0;
  size_t piece = 1;
  while (offset < size) {
    const size_t take = std::min(piece, size - offset);
    if (!protocol.feed(data + offset, take)) return;
    offset += take;
    piece = piece * 3 + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0] % 4;
  ++data;
  --size;
  switch (mode) {
    case 0:
      FeedConnection(data, size, true);
      break;
    case 1:
      FeedConnection(data, size, false);
      break;
    case 2:
      DecodeAmf0(data, size);
      break;
    default: {
      FlvFrameReader frames;
      // Alternating audio and video tags of length-prefixed bodies, so configuration and
      // frames of one stream meet.
      size_t offset = 0;
      bool audio = false;
      while (offset + 2 <= size) {
        const size_t length = std::min<size_t>(data[offset] << 8 | data[offset + 1], size - offset - 2);
        const uint8_t* body = data + offset + 2;
        CheckFrames(audio ? frames.readAudio(body, length, 0) : frames.readVideo(body, length, 0));
        offset += 2 + length;
        audio = !audio;
      }
      break;
    }
  }
  return 0;
}
