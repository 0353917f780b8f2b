// Push mode end to end: ffmpeg-made H.264 and HEVC streams, 8 and 10 bit, with
// and without B-frames, pushed as packets or as random byte chunks, decode to exactly the
// frames `ffmpeg -f framemd5` gives, and end of stream delivers every one of them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "push_harness.h"
#include "stream_fixtures.h"
#include "testsupport/loopback_services.h"
#include "vidora/vidora_decoder.h"

namespace vidora::testing {
namespace {

enum class Input { kPackets, kChunks };

struct PushCase {
  StreamSpec spec;
  Input input;
  uint32_t seed;
};

// Keeps gtest from printing the case as raw bytes.
void PrintTo(const PushCase& test_case, std::ostream* out) {
  *out << test_case.spec.name << (test_case.input == Input::kPackets ? " as packets" : " as chunks")
       << " seed " << test_case.seed;
}

std::string caseName(const ::testing::TestParamInfo<PushCase>& info) {
  std::string name = info.param.spec.name;
  name += info.param.input == Input::kPackets ? "_packets" : "_chunks" + std::to_string(info.param.seed);
  return name;
}

std::vector<StreamSpec> streamSpecs() {
  std::vector<StreamSpec> specs;
  for (const char* codec : {"h264", "hevc"}) {
    for (const char* format : {"yuv420p", "yuv420p10le"}) {
      for (int b_frames : {0, 3}) {
        StreamSpec spec;
        spec.codec = codec;
        spec.pixel_format = format;
        spec.b_frames = b_frames;
        spec.name = std::string(codec) + (std::string(format) == "yuv420p" ? "_8bit" : "_10bit") +
                    (b_frames ? "_bframes" : "_nobframes");
        specs.push_back(spec);
      }
    }
  }
  return specs;
}

std::vector<PushCase> pushCases() {
  std::vector<PushCase> cases;
  for (const StreamSpec& spec : streamSpecs()) {
    cases.push_back({spec, Input::kPackets, 0});
    cases.push_back({spec, Input::kChunks, 1});
    cases.push_back({spec, Input::kChunks, 7});
  }
  return cases;
}

class PushDecodeTest : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushDecodeTest, FramesMatchFfmpegFrameMd5) {
  const PushCase& test_case = GetParam();
  zeph::testing::TemporaryFolder folder;
  std::string why;
  const auto stream = encodeStream(folder.path(), test_case.spec, &why);
  ASSERT_TRUE(stream) << why;
  const std::vector<std::string> expected = ffmpegFrameHashes(*stream, &why);
  ASSERT_EQ(expected.size(), static_cast<size_t>(test_case.spec.frames)) << why;

  LM_Decoder* decoder = Decoder_Create();
  LM_DecoderStreamParams params{};
  params.mediaType = 0;
  params.codecID = stream->codec_id;
  ASSERT_EQ(Decoder_OpenStream(decoder, &params), 0);
  {
    Grabber grabber(decoder, 0);
    if (test_case.input == Input::kPackets) {
      pushPackets(decoder, *stream, grabber);
    } else {
      pushChunks(decoder, *stream, grabber, test_case.seed);
    }
    ASSERT_EQ(Decoder_SendEndOfStream(decoder), 0);
    // Pushes after end of stream are refused, never queued.
    const auto& first = stream->packets.front();
    EXPECT_EQ(Decoder_SendPacket(decoder, first.data(), static_cast<int32_t>(first.size())), -3);
    EXPECT_EQ(Decoder_SendStream(decoder, reinterpret_cast<const char*>(first.data()),
                                 static_cast<int32_t>(first.size())),
              -3);
    ASSERT_TRUE(grabber.waitForEnd(20000)) << "end of stream never reached the slot";
    EXPECT_EQ(grabber.hashes(), expected);
    for (const LM_DecoderFrameInfo& info : grabber.infos()) {
      EXPECT_EQ(info.width, test_case.spec.width);
      EXPECT_EQ(info.height, test_case.spec.height);
      EXPECT_EQ(info.sampleRate, 0);
    }
  }
  EXPECT_EQ(Decoder_GetCacheCount(decoder), 0);
  // Later grabs keep reporting the end.
  LM_DecoderFrame* frame = nullptr;
  EXPECT_EQ(Decoder_TryGrabFrame(decoder, 0, &frame, nullptr), 2);
  Decoder_Release(decoder);
}

INSTANTIATE_TEST_SUITE_P(Streams, PushDecodeTest, ::testing::ValuesIn(pushCases()), caseName);

}  // namespace
}  // namespace vidora::testing
