// A host for the protocol core in tests: records every callback, answers the questions.
#ifndef CASTLANE_TESTS_AIRPLAY_CORE_RECORDING_HOST_H
#define CASTLANE_TESTS_AIRPLAY_CORE_RECORDING_HOST_H

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "airplay/core/airplay_server.h"

namespace zephcastlane::airplay_core::testing {

struct RecordedAudio {
  std::uint16_t seqnum;
  std::uint8_t compression_type;
  std::vector<std::uint8_t> data;
};

class RecordingHost {
 public:
  RecordingHost();
  const airplay_server_callbacks& table() const { return table_; }

  // Waits until the predicate over the host holds (under the host's lock).
  bool WaitFor(const std::function<bool(const RecordingHost&)>& predicate,
               std::chrono::milliseconds timeout);

  mutable std::mutex mutex;
  std::vector<std::string> log_lines;
  std::vector<int> errors;
  int connections_opened = 0;
  std::vector<std::string> sessions_ready;
  std::vector<std::string> connections_closed;
  std::vector<std::pair<std::string, int>> connections_lost;
  std::vector<std::pair<int, int>> teardowns;
  std::vector<std::string> admissions;
  std::vector<RecordedAudio> audio;
  int audio_started = 0, audio_ended = 0;
  std::vector<float> volumes;
  std::vector<std::uint8_t> video;  // every frame, concatenated
  int video_frames = 0;
  std::vector<int> codecs;
  int video_sizes = 0;
  std::vector<int> video_channels_lost;
  bool admit = true;

 private:
  airplay_server_callbacks table_{};
};

}  // namespace zephcastlane::airplay_core::testing

#endif  // CASTLANE_TESTS_AIRPLAY_CORE_RECORDING_HOST_H
