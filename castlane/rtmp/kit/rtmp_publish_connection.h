#ifndef CASTLANE_RTMP_KIT_RTMP_PUBLISH_CONNECTION_H
#define CASTLANE_RTMP_KIT_RTMP_PUBLISH_CONNECTION_H

#include <asio/ip/tcp.hpp>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtmp/kit/event_poller.h"
#include "rtmp/kit/flv_frame_reader.h"
#include "rtmp/kit/media_source.h"
#include "rtmp/kit/rtmp_server_protocol.h"

namespace zephcastlane::kit {

// One publisher's TCP connection, living on one event loop: the RTMP dialogue, the media
// source it registers once its tracks are known, and the frames it feeds into them.
class RtmpPublishConnection final : public std::enable_shared_from_this<RtmpPublishConnection> {
 public:
  using Ptr = std::shared_ptr<RtmpPublishConnection>;
  RtmpPublishConnection(const EventPoller::Ptr& poller, asio::ip::tcp::socket socket, std::string peer);
  ~RtmpPublishConnection();

  // On the connection's loop.
  void start();
  // Closes at once from any thread (the work runs on the connection's loop).
  void shutdown();

 private:
  void readMore();
  void acknowledgeAtOnce();
  void send(const std::vector<uint8_t>& bytes);
  void writeMore();
  // Lets queued replies (a refusal's onStatus) go out before the socket closes.
  void closeAfterWrites();
  void close(bool forced);
  RtmpServerProtocol::PublishAnswer onPublish(const std::string& app, const std::string& stream);
  void onMetadata(const Amf0Value& metadata);
  void onMedia(const RtmpMessage& message);
  MediaTrack::Ptr ensureTrack(bool video, int codec);
  void registerSource();

  // Not owned: the loop holds this connection through its pending handlers, and a strong
  // reference back would keep both alive after the loop stopped.
  EventPoller* const poller_;
  const std::weak_ptr<EventPoller> weakPoller_;
  asio::ip::tcp::socket socket_;
  const std::string peer_;
  RtmpServerProtocol protocol_;
  FlvFrameReader frames_;
  std::array<uint8_t, 64 * 1024> readBuffer_{};
  std::deque<std::vector<uint8_t>> outbound_;
  size_t outboundBytes_ = 0;
  bool writing_ = false;
  bool closeWhenFlushed_ = false;
  bool closed_ = false;
  MediaInfo info_;
  MediaSource::Ptr source_;
  bool registered_ = false;
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_RTMP_PUBLISH_CONNECTION_H
