// Every export is an exception barrier: an allocation that fails inside the library comes
// back to the host as the export's documented failure value, and the library stays usable.
// The failure is injected by this program's own operator new, which the shared library's
// allocations reach as they reach any replacement of the global allocator.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "vidora/audio_player_legacy.h"
#include "vidora/stream_capture_frames.h"
#include "vidora/vidora_audio.h"
#include "vidora/vidora_decoder.h"
#include "vidora/xmemory_texture.h"

namespace {

// Allocations of this thread still to succeed before one fails; negative: none fails.
thread_local long allocationsBeforeFailure = -1;

}  // namespace

void* operator new(std::size_t size) {
  if (allocationsBeforeFailure == 0) {
    allocationsBeforeFailure = -1;
    throw std::bad_alloc();
  }
  if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

// Runs the call with its `skipped`-th allocation (counted from 0) failing.
template <typename Call>
auto WithFailingAllocation(long skipped, Call call) {
  allocationsBeforeFailure = skipped;
  auto result = call();
  allocationsBeforeFailure = -1;
  return result;
}

LM_DecoderStreamParams H264Params() {
  LM_DecoderStreamParams params{};
  params.mediaType = 0;
  params.codecID = 1;
  return params;
}

struct GuardCase {
  std::string name;
  std::function<bool()> failsAsDocumented;
};

TEST(ExportGuard, AFailedAllocationGivesTheDocumentedFailureValue) {
  const GuardCase cases[] = {
      {"Decoder_Create", [] { return WithFailingAllocation(0, [] { return Decoder_Create(); }) == nullptr; }},
      {"Resampler_Create", [] { return WithFailingAllocation(0, [] { return Resampler_Create(); }) == nullptr; }},
      {"AudioPlayer_Create", [] { return WithFailingAllocation(0, [] { return AudioPlayer_Create(0); }) == nullptr; }},
      {"CreateAudioPlayer", [] { return WithFailingAllocation(0, [] { return CreateAudioPlayer(); }) == nullptr; }},
      {"CreateFrameConvert", [] { return WithFailingAllocation(0, [] { return CreateFrameConvert(1); }) == nullptr; }},
      {"CreateSCFrame",
       [] {
         return WithFailingAllocation(0, [] { return CreateSCFrame(nullptr, 1, SC_STORAGE_FFMPEG_FRAME); }) ==
                nullptr;
       }},
      {"XText_Create", [] { return WithFailingAllocation(0, [] { return XText_Create(); }) == nullptr; }},
      {"CreateByteArray", [] { return WithFailingAllocation(0, [] { return CreateByteArray(); }) == nullptr; }},
  };
  for (const GuardCase& c : cases) EXPECT_TRUE(c.failsAsDocumented()) << c.name;
}

TEST(ExportGuard, ADecoderOpenThatCannotAllocateAnswersMinusTwoAndTheHandleOpensLater) {
  LM_Decoder* decoder = Decoder_Create();
  ASSERT_NE(decoder, nullptr);
  const LM_DecoderStreamParams params = H264Params();
  EXPECT_EQ(WithFailingAllocation(0, [&] { return Decoder_OpenStream(decoder, &params); }), -2);
  EXPECT_EQ(Decoder_OpenStream(decoder, &params), 0);
  Decoder_Release(decoder);
}

TEST(ExportGuard, EveryAllocationOfADecoderOpenMayFail) {
  // Whichever allocation fails, the open answers 0 or -2 and the handle closes cleanly.
  const LM_DecoderStreamParams params = H264Params();
  int failures = 0;
  int result = -2;
  for (long skipped = 0; result != 0 && skipped < 1000; ++skipped) {
    LM_Decoder* decoder = Decoder_Create();
    ASSERT_NE(decoder, nullptr);
    result = WithFailingAllocation(skipped, [&] { return Decoder_OpenStream(decoder, &params); });
    EXPECT_TRUE(result == 0 || result == -2) << "allocation " << skipped << ": " << result;
    if (result == -2) ++failures;
    Decoder_Release(decoder);
  }
  EXPECT_EQ(result, 0) << "an open that makes no more allocations than were allowed succeeds";
  EXPECT_GT(failures, 1);
}

}  // namespace
