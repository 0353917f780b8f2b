#ifndef CASTLANE_RTMP_KIT_RTMP_SERVER_PROTOCOL_H
#define CASTLANE_RTMP_KIT_RTMP_SERVER_PROTOCOL_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rtmp/kit/amf0.h"
#include "rtmp/kit/rtmp_chunk_reader.h"

namespace zephcastlane::kit {

// The server side of one RTMP connection that may only publish, independent of the socket:
// bytes in, bytes out, and the publish request, metadata and media messages as callbacks.
// It speaks the simple handshake, chunking with acknowledgements, and the AMF0 commands
// connect, releaseStream, FCPublish, createStream, publish, deleteStream and @setDataFrame;
// play is refused. Aggregate messages are unpacked into their media messages.
class RtmpServerProtocol {
 public:
  struct PublishAnswer {
    bool accepted = false;
    std::string refusal;  // the onStatus description of a refusal
  };
  struct Callbacks {
    std::function<void(const std::vector<uint8_t>& bytes)> send;
    // app and stream name without their query texts.
    std::function<PublishAnswer(const std::string& app, const std::string& stream)> onPublish;
    std::function<void(const Amf0Value& metadata)> onMetadata;
    std::function<void(const RtmpMessage& message)> onMedia;  // audio (8) and video (9)
  };

  explicit RtmpServerProtocol(Callbacks callbacks);

  // False when the connection must close: malformed input, a bound exceeded, a refused
  // publish or play, or the end of publishing.
  bool feed(const uint8_t* data, size_t size);
  bool publishing() const { return publishing_; }

 private:
  bool feedHandshake(const uint8_t*& data, size_t& size);
  void onMessage(RtmpMessage&& message);
  // Delivers the media and data messages an aggregate message carries; false when malformed.
  bool unpackAggregate(const RtmpMessage& aggregate);
  bool handleCommand(const std::vector<Amf0Value>& values, uint32_t streamId);
  void sendCommand(uint32_t streamId, const std::vector<Amf0Value>& values);
  void sendControl(uint8_t type, const std::vector<uint8_t>& payload);
  void sendStatus(const std::string& level, const std::string& code, const std::string& description);
  void acknowledge(size_t received);

  Callbacks callbacks_;
  enum class Stage { kWaitC0C1, kWaitC2, kChunks } stage_ = Stage::kWaitC0C1;
  std::vector<uint8_t> handshake_;
  RtmpChunkReader reader_;
  RtmpChunkWriter writer_;
  std::string app_;
  bool publishing_ = false;
  bool closing_ = false;
  uint64_t received_ = 0;
  uint64_t lastAck_ = 0;
  uint32_t peerWindow_ = 0;
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_RTMP_SERVER_PROTOCOL_H
