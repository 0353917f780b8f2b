#include "platform/cleanup_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "testing/line_recorder.h"
#include "zephcc/zephcc.h"

namespace zephcc::platform {
namespace {

TEST(CleanupRegistry, RunsNewestFirstAndSurvivesAThrowingAction) {
  std::vector<std::string> ran;
  CleanupRegistry registry;
  EXPECT_EQ(registry.Register("first", [&] { ran.push_back("first"); }), ZEPHCC_RESULT_OK);
  EXPECT_EQ(registry.Register("second",
                              [&] {
                                ran.push_back("second");
                                throw std::runtime_error("cleanup failed");
                              }),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(registry.Register("third", [&] { ran.push_back("third"); }), ZEPHCC_RESULT_OK);
  EXPECT_EQ(registry.Count(), 3u);

  EXPECT_EQ(registry.RunAll(), ZEPHCC_RESULT_INTERNAL_ERROR);
  EXPECT_EQ(ran, (std::vector<std::string>{"third", "second", "first"}));
  EXPECT_EQ(registry.Count(), 0u);
  EXPECT_EQ(registry.RunAll(), ZEPHCC_RESULT_OK);
  EXPECT_EQ(ran.size(), 3u);
}

TEST(CleanupRegistry, RefusesUnnamedOrEmptyActionsAndRunsTheRestOnDestruction) {
  int runs = 0;
  {
    CleanupRegistry registry;
    EXPECT_EQ(registry.Register("", [&] { ++runs; }), ZEPHCC_RESULT_INVALID_ARGUMENT);
    EXPECT_EQ(registry.Register("empty", nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
    EXPECT_EQ(registry.Count(), 0u);
    EXPECT_EQ(registry.Register("kept", [&] { ++runs; }), ZEPHCC_RESULT_OK);
  }
  EXPECT_EQ(runs, 1);
}

TEST(LineRecorder, KeepsLinesInOrderUntilCleared) {
  LineRecorder recorder;
  recorder.Append("a");
  recorder.Append("b");
  EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"a", "b"}));
  recorder.Clear();
  EXPECT_TRUE(recorder.Lines().empty());
}

}  // namespace
}  // namespace zephcc::platform
