#include "airplay/core/raop_buffer.h"

#include "airplay/core/audio_packet.h"

namespace zephcastlane::airplay_core {

namespace {
// 16-bit sequence arithmetic: a is behind b when b - a has the top bit clear and is not 0.
bool Behind(std::uint16_t a, std::uint16_t b) {
  return static_cast<std::uint16_t>(a - b) & 0x8000;
}
std::uint16_t Distance(std::uint16_t from, std::uint16_t to) {
  return static_cast<std::uint16_t>(to - from);
}
}  // namespace

std::unique_ptr<RaopBuffer> RaopBuffer::Create(const CoreLogger& logger, const crypto::Key16& key,
                                               const crypto::Key16& iv) {
  std::unique_ptr<RaopBuffer> buffer(new RaopBuffer(logger));
  buffer->aes_ = crypto::AesCbc::Create(key, iv, false);
  if (!buffer->aes_) return nullptr;
  return buffer;
}

int RaopBuffer::Enqueue(const std::uint8_t* packet, std::size_t length, std::uint64_t remote_time,
                        std::uint64_t rtp_time) {
  if (length < kRtpHeaderSize || length > kMaxAudioPacket) return -1;
  if (IsStartMarker(packet, length)) return 0;
  const std::uint16_t seqnum = static_cast<std::uint16_t>((packet[2] << 8) | packet[3]);
  if (!empty_ && Behind(seqnum, first_)) return 0;
  if (!empty_ && Distance(first_, seqnum) >= kEntries) {
    for (auto& entry : entries_) entry = Entry{};
    first_ = seqnum;
    last_ = static_cast<std::uint16_t>(seqnum - 1);
  }
  Entry& entry = entries_[seqnum % kEntries];
  if (entry.filled && entry.seqnum == seqnum) return 0;

  const std::size_t payload_length = length - kRtpHeaderSize;
  const std::size_t encrypted = payload_length - payload_length % 16;
  std::vector<std::uint8_t> payload(payload_length);
  // Every packet starts a new CBC chain with the stream IV; the tail under a block is clear.
  if (!aes_->Process(packet + kRtpHeaderSize, payload.data(), encrypted) || !aes_->Reset())
    return -1;
  std::copy(packet + kRtpHeaderSize + encrypted, packet + length, payload.begin() + encrypted);

  entry.filled = true;
  entry.seqnum = seqnum;
  entry.rtp_time = rtp_time;
  entry.remote_time = remote_time;
  entry.payload = std::move(payload);
  if (empty_) {
    first_ = last_ = seqnum;
    empty_ = false;
  } else if (Behind(last_, seqnum)) {
    last_ = seqnum;
  }
  return 1;
}

bool RaopBuffer::Dequeue(bool resends_enabled, Frame* frame) {
  for (;;) {
    if (empty_ || Distance(first_, last_) > 32766) return false;
    // The window is empty once first has moved past last.
    if (Behind(last_, first_)) return false;
    Entry& entry = entries_[first_ % kEntries];
    const bool filled = entry.filled && entry.seqnum == first_;
    if (resends_enabled && !filled && Distance(first_, last_) <= 30) return false;
    ++first_;
    if (!filled) continue;  // skipped: too late to wait for it
    frame->payload = std::move(entry.payload);
    frame->rtp_time = entry.rtp_time;
    frame->remote_time = entry.remote_time;
    frame->seqnum = entry.seqnum;
    entry = Entry{};
    return true;
  }
}

void RaopBuffer::HandleResends(
    const std::function<void(std::uint16_t first, std::uint16_t count)>& request) {
  if (empty_ || !Behind(first_, last_)) return;
  logger_.Log(kLogDebug, "raop_buffer_handle_resends first_seqnum=%u last seqnum=%u", first_, last_);
  std::uint16_t count = 0;
  std::uint16_t seqnum = first_;
  for (; Behind(seqnum, last_); ++seqnum) {
    const Entry& entry = entries_[seqnum % kEntries];
    if (entry.filled && entry.seqnum == seqnum) break;
    ++count;
  }
  if (count != 0) request(first_, count);
}

void RaopBuffer::Flush(int next_seqnum) {
  for (auto& entry : entries_) entry = Entry{};
  if (next_seqnum >= 0 && next_seqnum < 65536) {
    first_ = static_cast<std::uint16_t>(next_seqnum);
    last_ = static_cast<std::uint16_t>(next_seqnum - 1);
    empty_ = false;
  } else {
    empty_ = true;
  }
}

}  // namespace zephcastlane::airplay_core
