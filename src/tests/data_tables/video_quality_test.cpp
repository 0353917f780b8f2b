// The video quality table: built-in content and the lookup rules.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/video_quality.h"
#include "main/global_texts.h"

namespace {

struct Outputs {
  int fps = 25;
  int bitRate = 1000000;
  int targetSize = 720;
  bool operator==(const Outputs&) const = default;
};

class VideoQualityTest : public testing::Test {
 protected:
  void SetUp() override { loadGlobalTextsFromResources(); }
};

TEST_F(VideoQualityTest, BuiltInTableRows) {
  struct Case {
    int type, grade, connect, fpsId, quality;
    bool found;
    Outputs expected;
    const char* why;
  };
  const Case cases[] = {
      {2, 3, 0, 25, 40, true, {25, 10000000, 0}, "relay, original quality, debug bridge"},
      {1, 3, 2, 25, 10, true, {25, 2000000, 720}, "peer-to-peer type 1 has its own bit rate"},
      {0, 3, 2, 25, 10, true, {25, 3000000, 720}, "type 0 is the row without a type"},
      {3, 3, 2, 30, 10, true, {30, 3000000, 720}, "type 3 equals the default row"},
      {7, 3, 1, 60, 30, true, {60, 8000000, 1080}, "direct, type 7"},
      {4, 3, 1, 60, 20, true, {60, 8000000, 1080}, "direct, type 4"},
      {2, 1, 0, 25, 40, true, {25, 10000000, 0}, "any grade reads grade 3"},
      {9, 3, 0, 25, 10, false, {}, "no row of its own: the default row is no fallback"},
      {1, 3, 3, 25, 10, false, {}, "unknown connection kind"},
      {1, 3, 0, 50, 10, false, {}, "unknown frame-rate grade"},
      {1, 3, 0, 25, 50, false, {}, "unknown quality"},
  };
  for (const Case& c : cases) {
    Outputs out;
    EXPECT_EQ(QueryMediaData2(c.type, c.grade, c.connect, c.fpsId, c.quality, &out.fps, &out.bitRate,
                              &out.targetSize),
              c.found)
        << c.why;
    EXPECT_EQ(out, c.expected) << c.why;
  }
}

bool lookUp(const char* json, int type, int connect, int fpsId, int quality, Outputs* out) {
  return query_media_data2(QByteArray(json), type, 3, connect, fpsId, quality, &out->fps, &out->bitRate,
                           &out->targetSize);
}

TEST_F(VideoQualityTest, ValuesAndSearchOrder) {
  Outputs out;
  EXPECT_FALSE(lookUp("", 0, 0, 25, 10, &out));
  EXPECT_FALSE(lookUp("not json", 0, 0, 25, 10, &out));
  EXPECT_EQ(out, Outputs{});

  // An id written as a number reads 0; the search goes on with the next element of a level
  // above when a level runs out.
  const char* table = R"({"grades":[
      {"id":"3","connectTypes":[
        {"id":"0","fpsGrades":[{"id":"25","fps":"25","videoSettings":[{"id":10,"typeSettings":[
            {"targetSize":"480","bitRate":"111"}]}]}]},
        {"id":"0","fpsGrades":[{"id":"25","fps":"24","videoSettings":[{"id":"10","typeSettings":[
            {"type":1,"targetSize":"x","bitRate":"99999999999"},
            {"targetSize":"720","bitRate":"222"}]}]}]}]}]})";
  ASSERT_TRUE(lookUp(table, 0, 0, 25, 10, &out));
  EXPECT_EQ(out, (Outputs{24, 222, 720}));
  ASSERT_TRUE(lookUp(table, 0, 0, 25, 0, &out));
  EXPECT_EQ(out, (Outputs{25, 111, 480}));
  ASSERT_TRUE(lookUp(table, 1, 0, 25, 10, &out));
  EXPECT_EQ(out, (Outputs{24, 0, 0})) << "text that is no 32-bit integer reads 0";

  out = Outputs{};
  EXPECT_FALSE(lookUp(R"({"grades":[{"id":"1","connectTypes":[]}]})", 0, 0, 25, 10, &out));
  EXPECT_EQ(out, Outputs{});
}

TEST_F(VideoQualityTest, EarlierLayoutSelectsThePlatform) {
  const QByteArray table = R"({"videoConfigs":[
      {"clientPlatform":1,"grades":[{"id":"3","connectTypes":[{"id":"1","fpsGrades":[
          {"id":"30","fps":"30","videoSettings":[{"id":"20","bitRate":"1","targetSize":"2"}]}]}]}]},
      {"clientPlatform":2,"grades":[{"id":"3","connectTypes":[{"id":"1","fpsGrades":[
          {"id":"30","fps":"30","videoSettings":[{"id":"20","bitRate":"5000000","targetSize":"1080"}]}]}]}]}]})";
  Outputs out;
  ASSERT_TRUE(query_media_data(table, 2, 3, 1, 30, 20, &out.fps, &out.bitRate, &out.targetSize));
  EXPECT_EQ(out, (Outputs{30, 5000000, 1080}));
  EXPECT_FALSE(query_media_data(table, 3, 3, 1, 30, 20, &out.fps, &out.bitRate, &out.targetSize));
}

TEST_F(VideoQualityTest, LookupsWhileTheTableIsReplaced) {
  const QString builtIn = g_ClientVideoSetting.get();
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 200; ++i) {
      g_ClientVideoSetting.set(i % 2 ? QStringLiteral("{\"grades\":[]}") : builtIn);
    }
    done.store(true);
  });
  std::vector<std::thread> readers;
  std::atomic<int> wrong{0};
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&] {
      while (!done.load()) {
        Outputs out;
        if (QueryMediaData2(2, 3, 0, 25, 40, &out.fps, &out.bitRate, &out.targetSize) &&
            !(out == Outputs{25, 10000000, 0})) {
          ++wrong;
        }
      }
    });
  }
  writer.join();
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
