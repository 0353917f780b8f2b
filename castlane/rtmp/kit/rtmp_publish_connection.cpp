#include "rtmp/kit/rtmp_publish_connection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <optional>

#include <asio/write.hpp>

#include "rtmp/kit/kit_events.h"
#include "rtmp/kit/kit_logger.h"
#include "rtmp/kit/peer_refusal_limiter.h"

namespace zephcastlane::kit {
namespace {

// A peer that does not read our replies cannot make us buffer without bound.
constexpr size_t kMaxOutboundBytes = 1u << 20;
constexpr uint8_t kAudioMessage = 8;
constexpr const char* kAlreadyPublishing = "This RTMP stream is already being published";

}  // namespace

RtmpPublishConnection::RtmpPublishConnection(const EventPoller::Ptr& poller, asio::ip::tcp::socket socket,
                                             std::string peer)
    : poller_(poller.get()),
      weakPoller_(poller),
      socket_(std::move(socket)),
      peer_(std::move(peer)),
      protocol_(RtmpServerProtocol::Callbacks{
          [this](const std::vector<uint8_t>& bytes) { send(bytes); },
          [this](const std::string& app, const std::string& stream) { return onPublish(app, stream); },
          [this](const Amf0Value& metadata) { onMetadata(metadata); },
          [this](const RtmpMessage& message) { onMedia(message); }}) {}

RtmpPublishConnection::~RtmpPublishConnection() = default;

void RtmpPublishConnection::start() {
  if (PeerRefusalLimiter::Instance().isLimited(peer_)) {
    KIT_LOG(kLogWarn, "too many refused publishes from " + peer_ + ", connection closed");
    close(false);
    return;
  }
  asio::error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);  // replies must not wait for acks
  readMore();
}

void RtmpPublishConnection::shutdown() {
  EventPoller::Ptr poller = weakPoller_.lock();
  if (!poller) return;
  auto self = shared_from_this();
  poller->async([self] { self->close(false); });
}

void RtmpPublishConnection::readMore() {
  if (closed_ || closeWhenFlushed_) return;
  auto self = shared_from_this();
  socket_.async_read_some(asio::buffer(readBuffer_),
                          poller_->bind([self](const asio::error_code& error, size_t read) {
                            if (self->closed_) return;
                            if (error) {
                              self->close(false);
                              return;
                            }
                            self->acknowledgeAtOnce();
                            if (!self->protocol_.feed(self->readBuffer_.data(), read)) {
                              self->closeAfterWrites();
                              return;
                            }
                            self->readMore();
                          }));
}

void RtmpPublishConnection::acknowledgeAtOnce() {
  // Publishers write their commands in several small pieces without TCP_NODELAY; a delayed
  // acknowledgement from us would hold each next piece back by tens of milliseconds.
  const int on = 1;
  setsockopt(socket_.native_handle(), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof(on));
}

void RtmpPublishConnection::send(const std::vector<uint8_t>& bytes) {
  if (closed_) return;
  outboundBytes_ += bytes.size();
  if (outboundBytes_ > kMaxOutboundBytes) {
    close(false);
    return;
  }
  outbound_.push_back(bytes);
  writeMore();
}

void RtmpPublishConnection::writeMore() {
  if (writing_ || closed_) return;
  if (outbound_.empty()) {
    if (closeWhenFlushed_) close(false);
    return;
  }
  // Everything queued goes out in one write: replies come in bursts of small messages.
  writing_ = true;
  auto batch = std::make_shared<std::deque<std::vector<uint8_t>>>(std::move(outbound_));
  outbound_.clear();
  std::vector<asio::const_buffer> buffers;
  for (const auto& bytes : *batch) buffers.emplace_back(asio::buffer(bytes));
  auto self = shared_from_this();
  asio::async_write(socket_, buffers, poller_->bind([self, batch](const asio::error_code& error, size_t) {
                      self->writing_ = false;
                      if (self->closed_) return;
                      if (error) {
                        self->close(false);
                        return;
                      }
                      for (const auto& bytes : *batch) self->outboundBytes_ -= bytes.size();
                      self->writeMore();
                    }));
}

void RtmpPublishConnection::closeAfterWrites() {
  closeWhenFlushed_ = true;
  writeMore();
}

void RtmpPublishConnection::close(bool forced) {
  if (closed_) return;
  closed_ = true;
  if (forced) PeerRefusalLimiter::Instance().recordRefusal(peer_);
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  if (source_) {
    MediaSource::Ptr source = std::move(source_);
    MediaSourceRegistry::Instance().remove(source);
    if (registered_) EmitMediaChanged(false, source);
  }
}

RtmpServerProtocol::PublishAnswer RtmpPublishConnection::onPublish(const std::string& app,
                                                                   const std::string& stream) {
  info_ = MediaInfo{"rtmp", kDefaultVhost, app, stream};
  PublishAuthInvoker invoker;
  if (MediaSourceRegistry::Instance().find(info_)) {
    invoker.refuse(kAlreadyPublishing);
  } else {
    EmitPublish(info_, invoker);
  }
  if (!invoker.accepted()) {
    PeerRefusalLimiter::Instance().recordRefusal(peer_);
    KIT_LOG(kLogWarn, "publish of " + app + "/" + stream + " from " + peer_ + " refused: " + invoker.refusal());
    return {false, invoker.refusal()};
  }
  std::weak_ptr<RtmpPublishConnection> weak = shared_from_this();
  source_ = std::make_shared<MediaSource>(info_, weakPoller_, [weak] {
    if (auto self = weak.lock()) self->close(true);
  });
  return {true, {}};
}

MediaTrack::Ptr RtmpPublishConnection::ensureTrack(bool video, int codec) {
  MediaTrack::Ptr track = source_->findTrack(video);
  if (!track) {
    track = std::make_shared<MediaTrack>(video, codec);
    source_->addTrack(track);
  }
  return track;
}

void RtmpPublishConnection::registerSource() {
  if (registered_ || !source_) return;
  if (!MediaSourceRegistry::Instance().add(source_)) {
    source_.reset();
    closeAfterWrites();
    return;
  }
  registered_ = true;
  EmitMediaChanged(true, source_);
}

void RtmpPublishConnection::onMetadata(const Amf0Value& metadata) {
  if (!source_ || registered_) return;
  // The announced tracks exist before the source goes on line, so their first frames (the
  // decoder configuration) reach every tap attached at registration.
  // An id that is no FLV codec id leaves the track to the first tag of its kind.
  const auto announced = [&metadata](const char* name) -> std::optional<int> {
    const Amf0Value* value = metadata.find(name);
    if (value == nullptr || value->type != Amf0Value::Type::kNumber) return std::nullopt;
    return FlvFrameReader::MetadataCodecId(value->number);
  };
  if (const auto video = announced("videocodecid")) ensureTrack(true, FlvFrameReader::VideoCodec(*video));
  if (const auto audio = announced("audiocodecid")) ensureTrack(false, FlvFrameReader::AudioCodec(*audio));
  registerSource();
}

void RtmpPublishConnection::onMedia(const RtmpMessage& message) {
  if (!source_ || message.payload.empty()) return;
  const bool audio = message.type == kAudioMessage;
  auto frames = audio ? frames_.readAudio(message.payload.data(), message.payload.size(), message.timestamp)
                      : frames_.readVideo(message.payload.data(), message.payload.size(), message.timestamp);
  if (!frames) {
    KIT_LOG(kLogWarn, "malformed media from " + peer_ + ", connection closed");
    close(false);
    return;
  }
  const int flvCodec = audio ? message.payload[0] >> 4 : message.payload[0] & 0x0F;
  const int codec = audio ? FlvFrameReader::AudioCodec(flvCodec) : FlvFrameReader::VideoCodec(flvCodec);
  MediaTrack::Ptr track = ensureTrack(!audio, codec);
  registerSource();
  if (!source_ || track->codecId() != codec) return;  // a codec change mid-stream is not followed
  for (const MediaFrame& frame : *frames) track->inputFrame(frame);
}

}  // namespace zephcastlane::kit
