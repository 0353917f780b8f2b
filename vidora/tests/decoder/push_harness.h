#ifndef VIDORA_TESTS_DECODER_PUSH_HARNESS_H
#define VIDORA_TESTS_DECODER_PUSH_HARNESS_H

// A host for push-mode tests: one thread grabs, hashes and releases frames while the test
// pushes packets or byte chunks.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "stream_fixtures.h"
#include "vidora/vidora_decoder.h"

namespace vidora::testing {

class Grabber {
 public:
  Grabber(LM_Decoder* decoder, uint32_t stream);
  ~Grabber();
  // Waits until a grab reports end of stream (2); false after the timeout.
  bool waitForEnd(int timeout_ms);
  void stop();

  int64_t released() const { return released_.load(); }
  std::vector<std::string> hashes();
  std::vector<LM_DecoderFrameInfo> infos();  // the first frame's info of each grab, planes invalid

 private:
  void run();

  LM_Decoder* const decoder_;
  const uint32_t stream_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  std::atomic<int64_t> released_{0};
  std::mutex mutex_;
  std::vector<std::string> hashes_;
  std::vector<LM_DecoderFrameInfo> infos_;
  std::thread thread_;
};

// At most this many packets are pushed ahead of the frames the host has released, so the
// slot's pool of 4 records never runs dry (the decoder drops the newest frame when it does).
inline constexpr int64_t kPacketsAhead = 4;

// Pushes every packet with Decoder_SendPacket.
void pushPackets(LM_Decoder* decoder, const EncodedStream& stream, const Grabber& grabber);
// Pushes the stream's bytes with Decoder_SendStream in random-size chunks (1 byte up to
// two average packets), from a generator seeded with `seed`.
void pushChunks(LM_Decoder* decoder, const EncodedStream& stream, const Grabber& grabber,
                uint32_t seed);

}  // namespace vidora::testing

#endif  // VIDORA_TESTS_DECODER_PUSH_HARNESS_H
