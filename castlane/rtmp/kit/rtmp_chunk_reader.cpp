#include "rtmp/kit/rtmp_chunk_reader.h"

#include "rtmp/kit/big_endian.h"

namespace zephcastlane::kit {
namespace {

constexpr uint8_t kSetChunkSize = 1;
constexpr uint8_t kAbort = 2;
constexpr uint32_t kExtendedTimestamp = 0xFFFFFF;

}  // namespace

bool RtmpChunkReader::feed(const uint8_t* data, size_t size) {
  if (failed_) return false;
  pending_.insert(pending_.end(), data, data + size);
  size_t offset = 0;
  while (offset < pending_.size()) {
    const long used = parseChunk(pending_.data() + offset, pending_.size() - offset);
    if (used < 0) {
      failed_ = true;
      return false;
    }
    if (used == 0) break;
    offset += static_cast<size_t>(used);
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(offset));
  return true;
}

long RtmpChunkReader::parseChunk(const uint8_t* data, size_t size) {
  size_t pos = 1;
  if (size < 1) return 0;
  const uint8_t format = data[0] >> 6;
  uint32_t chunkStream = data[0] & 0x3F;
  if (chunkStream == 0) {
    if (size < 2) return 0;
    chunkStream = 64u + data[1];
    pos = 2;
  } else if (chunkStream == 1) {
    if (size < 3) return 0;
    chunkStream = 64u + data[1] + 256u * data[2];
    pos = 3;
  }
  static constexpr size_t kHeaderSizes[4] = {11, 7, 3, 0};
  const size_t headerSize = kHeaderSizes[format];
  if (size < pos + headerSize) return 0;

  auto found = streams_.find(chunkStream);
  if (found == streams_.end()) {
    if (streams_.size() >= kRtmpMaxChunkStreams) return -1;
    if (format != 0) return -1;  // a new chunk stream must start with a full header
    found = streams_.emplace(chunkStream, StreamState{}).first;
  }
  StreamState& stream = found->second;
  if (format != 0 && !stream.headerSeen) return -1;

  const uint8_t* header = data + pos;
  uint32_t timestampField = 0;
  if (format <= 2) timestampField = ReadBigEndian(header, 3);
  const bool extended = format <= 2 ? timestampField == kExtendedTimestamp : stream.extended;
  size_t extendedSize = extended ? 4 : 0;
  if (size < pos + headerSize + extendedSize) return 0;
  uint32_t timestampValue = timestampField;
  if (extended) timestampValue = ReadBigEndian(header + headerSize, 4);

  const bool startsMessage = stream.partial.empty();
  uint32_t length = stream.length;
  if (format <= 1) length = ReadBigEndian(header + 3, 3);
  const size_t payloadSize = std::min<size_t>(length - (startsMessage ? 0 : stream.partial.size()), chunkSize_);
  if (!startsMessage && format != 3) return -1;  // a header in the middle of a message
  if (size < pos + headerSize + extendedSize + payloadSize) return 0;

  // The whole chunk is here: commit the header.
  if (startsMessage) {
    switch (format) {
      case 0:
        stream.timestamp = timestampValue;
        // The chunk format: a type-3 message right after this header advances by this field.
        stream.delta = timestampValue;
        stream.length = length;
        stream.type = header[6];
        stream.streamId = header[7] | (header[8] << 8) | (header[9] << 16) | (static_cast<uint32_t>(header[10]) << 24);
        break;
      case 1:
        stream.delta = timestampValue;
        stream.timestamp += timestampValue;
        stream.length = length;
        stream.type = header[6];
        break;
      case 2:
        stream.delta = timestampValue;
        stream.timestamp += timestampValue;
        break;
      default:
        stream.timestamp += stream.delta;
        break;
    }
    stream.extended = extended;
    stream.headerSeen = true;
    if (buffered_ + stream.length > kRtmpMaxBufferedPayload) return -1;
    buffered_ += stream.length;
    stream.partial.reserve(stream.length);
  }
  const uint8_t* payload = data + pos + headerSize + extendedSize;
  stream.partial.insert(stream.partial.end(), payload, payload + payloadSize);

  if (stream.partial.size() >= stream.length) {
    RtmpMessage message;
    message.chunkStream = chunkStream;
    message.type = stream.type;
    message.streamId = stream.streamId;
    message.timestamp = stream.timestamp;
    message.payload = std::move(stream.partial);
    stream.partial.clear();
    buffered_ -= stream.length;
    if (!handleControl(message)) return -1;
    onMessage_(std::move(message));
  }
  return static_cast<long>(pos + headerSize + extendedSize + payloadSize);
}

bool RtmpChunkReader::handleControl(const RtmpMessage& message) {
  if (message.type == kSetChunkSize) {
    if (message.payload.size() < 4) return false;
    const uint32_t size = ReadBigEndian(message.payload.data(), 4) & 0x7FFFFFFF;
    if (size == 0 || size > kRtmpMaxChunkSize) return false;
    chunkSize_ = size;
  } else if (message.type == kAbort) {
    if (message.payload.size() < 4) return false;
    auto found = streams_.find(ReadBigEndian(message.payload.data(), 4));
    if (found != streams_.end() && !found->second.partial.empty()) {
      buffered_ -= found->second.length;
      found->second.partial.clear();
    }
  }
  return true;
}

void RtmpChunkWriter::write(uint32_t chunkStream, uint8_t type, uint32_t streamId,
                            uint32_t timestamp, const std::vector<uint8_t>& payload,
                            std::vector<uint8_t>& out) const {
  const bool extended = timestamp >= kExtendedTimestamp;
  const uint32_t field = extended ? kExtendedTimestamp : timestamp;
  auto basic = [&](uint8_t format) { out.push_back(static_cast<uint8_t>(format << 6 | (chunkStream & 0x3F))); };
  auto be = [&](uint32_t value, int width) {
    for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  basic(0);
  be(field, 3);
  be(static_cast<uint32_t>(payload.size()), 3);
  out.push_back(type);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(streamId >> (8 * i)));
  if (extended) be(timestamp, 4);
  size_t offset = 0;
  do {
    if (offset > 0) {
      basic(3);
      if (extended) be(timestamp, 4);
    }
    const size_t take = std::min<size_t>(chunkSize_, payload.size() - offset);
    out.insert(out.end(), payload.begin() + static_cast<long>(offset), payload.begin() + static_cast<long>(offset + take));
    offset += take;
  } while (offset < payload.size());
}

}  // namespace zephcastlane::kit
