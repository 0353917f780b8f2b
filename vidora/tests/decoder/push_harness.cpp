#include "push_harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "testsupport/deadline.h"

namespace vidora::testing {

namespace {

// Waits until the host has released `needed` frames, or until nothing has moved for a
// while (the codec may hold frames back until it sees more packets).
void waitForHost(const Grabber& grabber, int64_t needed) {
  using Clock = std::chrono::steady_clock;
  int64_t seen = grabber.released();
  auto last_progress = Clock::now();
  while (grabber.released() < needed) {
    const int64_t now_released = grabber.released();
    if (now_released != seen) {
      seen = now_released;
      last_progress = Clock::now();
    } else if (Clock::now() - last_progress > std::chrono::milliseconds(200)) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace

Grabber::Grabber(LM_Decoder* decoder, uint32_t stream)
    : decoder_(decoder), stream_(stream), thread_([this] { run(); }) {}

Grabber::~Grabber() { stop(); }

void Grabber::stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void Grabber::run() {
  while (!stop_) {
    LM_DecoderFrame* frame = nullptr;
    int64_t timestamp = 0;
    const int result = Decoder_TryGrabFrame(decoder_, stream_, &frame, &timestamp);
    if (result == 1) {
      LM_DecoderFrameInfo info{};
      EXPECT_EQ(Decoder_GetFrameInfo(frame, &info), 0);
      std::string hash = stream_ == 0 ? frameHash(info) : std::string();
      {
        std::lock_guard lock(mutex_);
        hashes_.push_back(std::move(hash));
        infos_.push_back(info);
      }
      Decoder_FrameRelease(&frame);
      EXPECT_EQ(frame, nullptr);
      released_ += 1;
      continue;
    }
    if (result == 2) {
      ended_ = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

bool Grabber::waitForEnd(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + zeph::testing::allowed(std::chrono::milliseconds(timeout_ms));
  while (!ended_) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::vector<std::string> Grabber::hashes() {
  std::lock_guard lock(mutex_);
  return hashes_;
}

std::vector<LM_DecoderFrameInfo> Grabber::infos() {
  std::lock_guard lock(mutex_);
  return infos_;
}

void pushPackets(LM_Decoder* decoder, const EncodedStream& stream, const Grabber& grabber) {
  for (size_t i = 0; i < stream.packets.size(); ++i) {
    waitForHost(grabber, static_cast<int64_t>(i) - kPacketsAhead + 1);
    const auto& packet = stream.packets[i];
    ASSERT_EQ(Decoder_SendPacket(decoder, packet.data(), static_cast<int32_t>(packet.size())), 0);
  }
}

void pushChunks(LM_Decoder* decoder, const EncodedStream& stream, const Grabber& grabber,
                uint32_t seed) {
  // ends[j]: the offset just after access unit j. The parser gives out unit j once it has
  // seen the start of unit j + 1, so bytes up to ends[k] - 1 yield at most k packets.
  std::vector<size_t> ends;
  size_t offset = 0;
  for (const auto& packet : stream.packets) ends.push_back(offset += packet.size());
  ASSERT_EQ(offset, stream.bytes.size()) << "the packets must tile the stream";

  std::mt19937 random(seed);
  const size_t average = stream.bytes.size() / stream.packets.size();
  std::uniform_int_distribution<size_t> chunk_size(1, 2 * average);
  size_t position = 0;
  while (position < stream.bytes.size()) {
    const int64_t allowed_packets = grabber.released() + kPacketsAhead;
    size_t limit = stream.bytes.size();
    if (allowed_packets < static_cast<int64_t>(ends.size())) limit = ends[allowed_packets] - 1;
    if (position >= limit) {
      waitForHost(grabber, grabber.released() + 1);
      if (grabber.released() + kPacketsAhead <= allowed_packets) limit = position + 1;  // stuck
      else continue;
    }
    const size_t size = std::min(chunk_size(random), limit - position);
    ASSERT_EQ(Decoder_SendStream(decoder, reinterpret_cast<const char*>(&stream.bytes[position]),
                                 static_cast<int32_t>(size)),
              0);
    position += size;
  }
}

}  // namespace vidora::testing
