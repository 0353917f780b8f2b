#ifndef CASTLANE_RTMP_KIT_RTMP_CHUNK_READER_H
#define CASTLANE_RTMP_KIT_RTMP_CHUNK_READER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace zephcastlane::kit {

// One whole RTMP message reassembled from its chunks.
struct RtmpMessage {
  uint32_t chunkStream = 0;
  uint8_t type = 0;
  uint32_t streamId = 0;
  uint32_t timestamp = 0;  // absolute, in milliseconds
  std::vector<uint8_t> payload;
};

// Every length a peer sends is bounded; a violation fails the reader (and so closes only
// that connection).
inline constexpr uint32_t kRtmpMaxChunkSize = 1u << 20;
inline constexpr size_t kRtmpMaxChunkStreams = 64;
inline constexpr size_t kRtmpMaxBufferedPayload = 32u << 20;

// Splits the peer's byte stream into messages: basic and message headers, extended
// timestamps, per-stream reassembly. The peer's "set chunk size" and "abort" are applied here.
class RtmpChunkReader {
 public:
  using MessageHandler = std::function<void(RtmpMessage&& message)>;
  explicit RtmpChunkReader(MessageHandler onMessage) : onMessage_(std::move(onMessage)) {}

  // Consumes what it can of `data`; false once the stream is malformed or out of bounds.
  bool feed(const uint8_t* data, size_t size);

 private:
  struct StreamState {
    uint32_t timestamp = 0;
    uint32_t delta = 0;
    uint32_t length = 0;
    uint8_t type = 0;
    uint32_t streamId = 0;
    bool extended = false;
    bool headerSeen = false;
    std::vector<uint8_t> partial;
  };
  // Returns bytes consumed by one chunk, 0 when more input is needed, -1 on violation.
  long parseChunk(const uint8_t* data, size_t size);
  bool handleControl(const RtmpMessage& message);

  MessageHandler onMessage_;
  std::vector<uint8_t> pending_;
  std::map<uint32_t, StreamState> streams_;
  uint32_t chunkSize_ = 128;
  size_t buffered_ = 0;
  bool failed_ = false;
};

// Frames outgoing messages into chunks of the size this side announced.
class RtmpChunkWriter {
 public:
  void setChunkSize(uint32_t size) { chunkSize_ = size; }
  void write(uint32_t chunkStream, uint8_t type, uint32_t streamId, uint32_t timestamp,
             const std::vector<uint8_t>& payload, std::vector<uint8_t>& out) const;

 private:
  uint32_t chunkSize_ = 128;
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_RTMP_CHUNK_READER_H
