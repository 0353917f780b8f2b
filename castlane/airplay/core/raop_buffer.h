// The audio reorder buffer: a window of 32 packets by sequence number, decrypted on entry.
#ifndef CASTLANE_AIRPLAY_CORE_RAOP_BUFFER_H
#define CASTLANE_AIRPLAY_CORE_RAOP_BUFFER_H

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "airplay/core/core_logger.h"
#include "airplay/core/crypto.h"

namespace zephcastlane::airplay_core {

class RaopBuffer {
 public:
  static constexpr int kEntries = 32;

  struct Frame {
    std::vector<std::uint8_t> payload;
    std::uint64_t rtp_time = 0;
    std::uint64_t remote_time = 0;
    std::uint16_t seqnum = 0;
  };

  static std::unique_ptr<RaopBuffer> Create(const CoreLogger& logger, const crypto::Key16& key,
                                            const crypto::Key16& iv);

  // -1 refused (too short or too long, or the payload does not decrypt), 0 ignored, 1 stored.
  int Enqueue(const std::uint8_t* packet, std::size_t length, std::uint64_t remote_time,
              std::uint64_t rtp_time);
  // A frame that is due (nullopt when none, or when a missing one is still awaited). With
  // resends enabled a gap is waited for while the window has room; otherwise skipped.
  bool Dequeue(bool resends_enabled, Frame* frame);
  // Asks for the missing packets from the first sequence number on.
  void HandleResends(const std::function<void(std::uint16_t first, std::uint16_t count)>& request);
  void Flush(int next_seqnum);

 private:
  struct Entry {
    bool filled = false;
    std::uint16_t seqnum = 0;
    std::uint64_t rtp_time = 0;
    std::uint64_t remote_time = 0;
    std::vector<std::uint8_t> payload;
  };

  explicit RaopBuffer(const CoreLogger& logger) : logger_(logger) {}
  const CoreLogger& logger_;
  std::unique_ptr<crypto::AesCbc> aes_;
  bool empty_ = true;
  std::uint16_t first_ = 0;
  std::uint16_t last_ = 0;
  std::array<Entry, kEntries> entries_;
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_RAOP_BUFFER_H
