#include "probe_player.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace zephcc::testing {

void ProbePlayer::Closer::operator()(AVFormatContext* context) const {
  avformat_close_input(&context);
}

ProbePlayer::ProbePlayer() = default;
ProbePlayer::~ProbePlayer() = default;

bool ProbePlayer::Open(const std::string& url) {
  Close();
  AVDictionary* options = nullptr;
  // A URI from the network may name only what a renderer should fetch.
  av_dict_set(&options, "protocol_whitelist", "http,tcp", 0);
  AVFormatContext* context = nullptr;
  const int opened = avformat_open_input(&context, url.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (opened < 0) return false;
  format_.reset(context);
  if (avformat_find_stream_info(context, nullptr) < 0) {
    Close();
    return false;
  }
  position_ms_ = 0;
  return true;
}

void ProbePlayer::Close() { format_.reset(); }

std::int64_t ProbePlayer::DurationMs() const {
  if (!format_ || format_->duration == AV_NOPTS_VALUE) return 0;
  return format_->duration / 1000;
}

std::int64_t ProbePlayer::Advance() {
  if (!format_) return position_ms_;
  AVPacket* packet = av_packet_alloc();
  if (av_read_frame(format_.get(), packet) >= 0 && packet->pts != AV_NOPTS_VALUE) {
    const AVRational base = format_->streams[packet->stream_index]->time_base;
    position_ms_ = av_rescale_q(packet->pts, base, AVRational{1, 1000});
  }
  av_packet_free(&packet);
  return position_ms_;
}

std::int64_t ProbePlayer::SeekTo(std::int64_t positionMs) {
  // The test's HTTP server has no range requests: seek forward by reading on.
  for (int guard = 0; format_ && position_ms_ < positionMs && guard < 100000; ++guard) {
    const std::int64_t before = position_ms_;
    if (Advance() == before && before != 0) break;
  }
  return position_ms_;
}

}  // namespace zephcc::testing
