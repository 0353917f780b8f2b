#include "rtmp/kit/rtmp_server_protocol.h"

#include <algorithm>

#include "rtmp/kit/big_endian.h"

namespace zephcastlane::kit {
namespace {

constexpr size_t kHandshakeSize = 1536;
constexpr uint8_t kRtmpVersion = 3;
constexpr uint32_t kOurChunkSize = 4096;
constexpr uint32_t kOurWindow = 2500000;
constexpr uint32_t kPublishStreamId = 1;

enum MessageType : uint8_t {
  kSetChunkSize = 1,
  kAcknowledgement = 3,
  kUserControl = 4,
  kWindowAckSize = 5,
  kSetPeerBandwidth = 6,
  kAudio = 8,
  kVideo = 9,
  kDataAmf3 = 15,
  kCommandAmf3 = 17,
  kDataAmf0 = 18,
  kCommandAmf0 = 20,
  kAggregate = 22,
};

constexpr size_t kTagHeaderSize = 11;
constexpr size_t kBackPointerSize = 4;

constexpr uint32_t kControlChunkStream = 2;
constexpr uint32_t kCommandChunkStream = 3;
constexpr uint32_t kStatusChunkStream = 5;

std::vector<uint8_t> Be32(uint32_t value) {
  return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

std::string WithoutQuery(const std::string& text) { return text.substr(0, text.find_first_of("?#")); }

}  // namespace

RtmpServerProtocol::RtmpServerProtocol(Callbacks callbacks)
    : callbacks_(std::move(callbacks)),
      reader_([this](RtmpMessage&& message) { onMessage(std::move(message)); }) {}

bool RtmpServerProtocol::feed(const uint8_t* data, size_t size) {
  if (closing_) return false;
  received_ += size;
  if (stage_ != Stage::kChunks && !feedHandshake(data, size)) return false;
  if (stage_ == Stage::kChunks && size > 0) {
    if (!reader_.feed(data, size)) return false;
    acknowledge(size);
  }
  return !closing_;
}

bool RtmpServerProtocol::feedHandshake(const uint8_t*& data, size_t& size) {
  const size_t want = stage_ == Stage::kWaitC0C1 ? 1 + kHandshakeSize : kHandshakeSize;
  const size_t take = std::min(size, want - handshake_.size());
  handshake_.insert(handshake_.end(), data, data + take);
  data += take;
  size -= take;
  if (handshake_.size() < want) return true;
  if (stage_ == Stage::kWaitC0C1) {
    if (handshake_[0] != kRtmpVersion) return false;
    std::vector<uint8_t> reply;
    reply.reserve(1 + 2 * kHandshakeSize);
    reply.push_back(kRtmpVersion);
    // S1: time 0, zero version field (the simple handshake), then filler bytes.
    reply.resize(1 + 8, 0);
    uint32_t filler = 0x9E3779B9u;
    for (size_t i = 8; i < kHandshakeSize; ++i) {
      filler = filler * 1664525u + 1013904223u;
      reply.push_back(static_cast<uint8_t>(filler >> 24));
    }
    // S2 echoes C1.
    reply.insert(reply.end(), handshake_.begin() + 1, handshake_.end());
    callbacks_.send(reply);
    stage_ = Stage::kWaitC2;
  } else {
    stage_ = Stage::kChunks;
  }
  handshake_.clear();
  return true;
}

void RtmpServerProtocol::acknowledge(size_t) {
  if (peerWindow_ == 0 || received_ - lastAck_ < peerWindow_) return;
  lastAck_ = received_;
  sendControl(kAcknowledgement, Be32(static_cast<uint32_t>(received_)));
}

void RtmpServerProtocol::onMessage(RtmpMessage&& message) {
  if (closing_) return;
  const auto& payload = message.payload;
  switch (message.type) {
    case kWindowAckSize:
      if (payload.size() >= 4) {
        peerWindow_ = static_cast<uint32_t>(payload[0]) << 24 | payload[1] << 16 | payload[2] << 8 | payload[3];
      }
      return;
    case kUserControl:
      // A ping request (event 6) is answered with its time stamp (event 7).
      if (payload.size() >= 6 && payload[0] == 0 && payload[1] == 6) {
        sendControl(kUserControl, {0, 7, payload[2], payload[3], payload[4], payload[5]});
      }
      return;
    case kCommandAmf0:
    case kCommandAmf3: {
      size_t skip = message.type == kCommandAmf3 && !payload.empty() && payload[0] == 0 ? 1 : 0;
      auto values = DecodeAmf0(payload.data() + skip, payload.size() - skip);
      if (!values || values->empty() || !handleCommand(*values, message.streamId)) closing_ = true;
      return;
    }
    case kDataAmf0:
    case kDataAmf3: {
      if (!publishing_) return;
      size_t skip = message.type == kDataAmf3 && !payload.empty() && payload[0] == 0 ? 1 : 0;
      auto values = DecodeAmf0(payload.data() + skip, payload.size() - skip);
      if (!values) {
        closing_ = true;
        return;
      }
      size_t index = 0;
      if (index < values->size() && (*values)[index].text == "@setDataFrame") ++index;
      if (index + 1 < values->size() && (*values)[index].text == "onMetaData" && callbacks_.onMetadata) {
        callbacks_.onMetadata((*values)[index + 1]);
      }
      return;
    }
    case kAudio:
    case kVideo:
      if (publishing_ && callbacks_.onMedia) callbacks_.onMedia(message);
      return;
    case kAggregate:
      if (publishing_ && !unpackAggregate(message)) closing_ = true;
      return;
    default:
      return;
  }
}

bool RtmpServerProtocol::unpackAggregate(const RtmpMessage& aggregate) {
  // FLV tags, each followed by its back pointer. The first tag's time stamp stands for the
  // aggregate's own; the others keep their distance from it.
  const auto& payload = aggregate.payload;
  size_t pos = 0;
  bool first = true;
  uint32_t base = 0;
  while (pos < payload.size() && !closing_) {
    if (payload.size() - pos < kTagHeaderSize) return false;
    const uint8_t* tag = payload.data() + pos;
    const size_t size = ReadBigEndian(tag + 1, 3);
    const uint32_t timestamp = static_cast<uint32_t>(ReadBigEndian(tag + 4, 3)) | static_cast<uint32_t>(tag[7]) << 24;
    if (payload.size() - pos - kTagHeaderSize < size + kBackPointerSize) return false;
    if (first) {
      base = timestamp;
      first = false;
    }
    RtmpMessage message;
    message.chunkStream = aggregate.chunkStream;
    message.type = tag[0];
    message.streamId = aggregate.streamId;
    message.timestamp = aggregate.timestamp + (timestamp - base);
    message.payload.assign(tag + kTagHeaderSize, tag + kTagHeaderSize + size);
    pos += kTagHeaderSize + size + kBackPointerSize;
    // Only media and data travel in aggregates: no nesting, no commands.
    if (message.type == kAudio || message.type == kVideo || message.type == kDataAmf0) onMessage(std::move(message));
  }
  return true;
}

bool RtmpServerProtocol::handleCommand(const std::vector<Amf0Value>& values, uint32_t streamId) {
  const std::string& name = values[0].text;
  const double transaction = values.size() > 1 ? values[1].number : 0;
  if (name == "connect") {
    const Amf0Value* app = values.size() > 2 ? values[2].find("app") : nullptr;
    app_ = app != nullptr ? WithoutQuery(app->text) : std::string();
    sendControl(kWindowAckSize, Be32(kOurWindow));
    std::vector<uint8_t> bandwidth = Be32(kOurWindow);
    bandwidth.push_back(2);  // dynamic
    sendControl(kSetPeerBandwidth, bandwidth);
    sendControl(kSetChunkSize, Be32(kOurChunkSize));
    writer_.setChunkSize(kOurChunkSize);
    sendCommand(0, {Amf0Value::String("_result"), Amf0Value::Number(transaction),
                    Amf0Value::Object({{"fmsVer", Amf0Value::String("FMS/3,0,1,123")},
                                       {"capabilities", Amf0Value::Number(31)}}),
                    Amf0Value::Object({{"level", Amf0Value::String("status")},
                                       {"code", Amf0Value::String("NetConnection.Connect.Success")},
                                       {"description", Amf0Value::String("Connection succeeded.")},
                                       {"objectEncoding", Amf0Value::Number(0)}})});
    return true;
  }
  if (name == "releaseStream" || name == "FCPublish") {
    sendCommand(0, {Amf0Value::String("_result"), Amf0Value::Number(transaction), Amf0Value::Null(),
                    Amf0Value::Undefined()});
    return true;
  }
  if (name == "createStream") {
    sendCommand(0, {Amf0Value::String("_result"), Amf0Value::Number(transaction), Amf0Value::Null(),
                    Amf0Value::Number(kPublishStreamId)});
    return true;
  }
  if (name == "publish") {
    if (publishing_) return false;
    const std::string stream = values.size() > 3 ? WithoutQuery(values[3].text) : std::string();
    const PublishAnswer answer = callbacks_.onPublish ? callbacks_.onPublish(app_, stream) : PublishAnswer{};
    if (!answer.accepted) {
      sendStatus("error", "NetStream.Publish.BadName", answer.refusal);
      return false;
    }
    sendControl(kUserControl, {0, 0, 0, 0, 0, static_cast<uint8_t>(streamId)});  // stream begin
    sendStatus("status", "NetStream.Publish.Start", "Start publishing");
    publishing_ = true;
    return true;
  }
  if (name == "play") {
    sendStatus("error", "NetStream.Play.Failed", "Only RTMP publishing is allowed");
    return false;
  }
  if (name == "deleteStream" || name == "FCUnpublish" || name == "closeStream") {
    return !publishing_;  // the end of publishing ends the connection
  }
  return true;  // other commands (getStreamLength, _checkbw, ...) are ignored
}

void RtmpServerProtocol::sendCommand(uint32_t streamId, const std::vector<Amf0Value>& values) {
  std::vector<uint8_t> payload;
  for (const auto& value : values) EncodeAmf0(value, payload);
  std::vector<uint8_t> out;
  writer_.write(streamId == 0 ? kCommandChunkStream : kStatusChunkStream, kCommandAmf0, streamId, 0,
                payload, out);
  callbacks_.send(out);
}

void RtmpServerProtocol::sendControl(uint8_t type, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> out;
  writer_.write(kControlChunkStream, type, 0, 0, payload, out);
  callbacks_.send(out);
}

void RtmpServerProtocol::sendStatus(const std::string& level, const std::string& code,
                                    const std::string& description) {
  sendCommand(kPublishStreamId,
              {Amf0Value::String("onStatus"), Amf0Value::Number(0), Amf0Value::Null(),
               Amf0Value::Object({{"level", Amf0Value::String(level)},
                                  {"code", Amf0Value::String(code)},
                                  {"description", Amf0Value::String(description)}})});
}

}  // namespace zephcastlane::kit
