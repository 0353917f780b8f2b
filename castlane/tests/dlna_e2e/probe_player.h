#ifndef CASTLANE_TESTS_DLNA_E2E_PROBE_PLAYER_H
#define CASTLANE_TESTS_DLNA_E2E_PROBE_PLAYER_H

#include <cstdint>
#include <memory>
#include <string>

struct AVFormatContext;

namespace zephcc::testing {

// The test host's player: it opens the cast URI with libavformat (http only) and reads
// packets to learn the duration and where playback stands; nothing is decoded or shown.
class ProbePlayer {
 public:
  ProbePlayer();
  ~ProbePlayer();

  bool Open(const std::string& url);
  void Close();
  bool IsOpen() const { return static_cast<bool>(format_); }
  std::int64_t DurationMs() const;
  // Reads on and returns the position of the packet read, in milliseconds.
  std::int64_t Advance();
  std::int64_t SeekTo(std::int64_t positionMs);

 private:
  struct Closer {
    void operator()(AVFormatContext* context) const;
  };
  std::unique_ptr<AVFormatContext, Closer> format_;
  std::int64_t position_ms_ = 0;
};

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTS_DLNA_E2E_PROBE_PLAYER_H
