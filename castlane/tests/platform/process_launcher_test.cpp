#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>

#include "testing/scripted_process_launcher.h"
#include "platform/std_process_launcher.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"
#include "testsupport/loopback_services.h"
#include "zephcc/zephcc.h"

namespace zephcc::platform {
namespace {

using namespace std::chrono_literals;

ProcessRequest Shell(const std::string& script, std::uint32_t timeout_ms = 0) {
  // The test's own script; the launcher itself never involves a shell.
  return ProcessRequest{"sh", {"-c", script}, "", timeout_ms};
}

// True once the process is gone or only a zombie waiting for its new parent.
bool ProcessEnded(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  if (!stat) return true;
  std::string line;
  std::getline(stat, line);
  const auto close_paren = line.rfind(')');
  return close_paren != std::string::npos && line.size() > close_paren + 2 &&
         line[close_paren + 2] == 'Z';
}

struct ExitCase {
  const char* script;
  std::uint32_t result;
  std::int32_t exit_code;
};

TEST(StdProcessLauncher, ExitCodesMapToResults) {
  const ExitCase cases[] = {
      {"exit 0", ZEPHCC_RESULT_OK, 0},
      {"exit 3", ZEPHCC_RESULT_IO_ERROR, 3},
      {"exit 255", ZEPHCC_RESULT_IO_ERROR, 255},
      {"kill -TERM $$", ZEPHCC_RESULT_IO_ERROR, 128 + SIGTERM},
  };
  StdProcessLauncher launcher;
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.script);
    const ProcessResult result = launcher.Run(Shell(c.script));
    EXPECT_EQ(result.result, c.result);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.message, "");
  }
}

TEST(StdProcessLauncher, MergesBothStreamsInTheOrderWritten) {
  StdProcessLauncher launcher;
  const ProcessResult result =
      launcher.Run(Shell("echo one; echo two >&2; echo three; echo four >&2"));
  EXPECT_EQ(result.result, ZEPHCC_RESULT_OK);
  EXPECT_EQ(result.output, "one\ntwo\nthree\nfour\n");
}

TEST(StdProcessLauncher, CapturesMoreThanThePipeHolds) {
  StdProcessLauncher launcher;
  const ProcessResult result = launcher.Run(Shell("head -c 300000 /dev/zero"));
  EXPECT_EQ(result.result, ZEPHCC_RESULT_OK);
  EXPECT_EQ(result.output.size(), 300000u);
}

TEST(StdProcessLauncher, ArgumentsNeverReachAShell) {
  StdProcessLauncher launcher;
  const std::string hostile = "x; echo injected $(id) `id` | cat && exit 9";
  const ProcessResult result = launcher.Run(ProcessRequest{"echo", {hostile, "$HOME"}, "", 0});
  EXPECT_EQ(result.result, ZEPHCC_RESULT_OK);
  EXPECT_EQ(result.output, hostile + " $HOME\n");
}

TEST(StdProcessLauncher, TimeoutKillsTheWholeProcessGroup) {
  StdProcessLauncher launcher;
  const auto start = std::chrono::steady_clock::now();
  // The grandchild prints its pid, then both wait far beyond the limit.
  const ProcessResult result = launcher.Run(Shell("sleep 30 & echo $!; wait", 200));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(result.result, ZEPHCC_RESULT_TIMEOUT);
  EXPECT_TRUE(result.timed_out);
  EXPECT_EQ(result.exit_code, 128 + SIGKILL);
  EXPECT_GE(elapsed, 200ms);
  EXPECT_LT(elapsed, zeph::testing::allowed(5s));

  const std::string grandchild = result.output.substr(0, result.output.find('\n'));
  ASSERT_FALSE(grandchild.empty());
  EXPECT_TRUE(zeph::testing::waitUntil([&] { return ProcessEnded(grandchild); }, 2s))
      << "grandchild " << grandchild << " survived the time limit";
}

TEST(StdProcessLauncher, ProgramThatCannotStartReports127) {
  StdProcessLauncher launcher;
  const ProcessResult missing = launcher.Run(ProcessRequest{"zeph-no-such-program", {}, "", 0});
  EXPECT_EQ(missing.result, ZEPHCC_RESULT_IO_ERROR);
  EXPECT_EQ(missing.exit_code, 127);
  EXPECT_EQ(missing.output, "execvp failed: No such file or directory\n");
  EXPECT_EQ(missing.message, "");

  const ProcessResult bad_directory =
      launcher.Run(ProcessRequest{"true", {}, "/nonexistent/zeph-folder", 0});
  EXPECT_EQ(bad_directory.result, ZEPHCC_RESULT_IO_ERROR);
  EXPECT_EQ(bad_directory.exit_code, 127);
  EXPECT_EQ(bad_directory.output, "chdir failed: No such file or directory\n");
}

TEST(StdProcessLauncher, RunsInTheGivenWorkingDirectory) {
  zeph::testing::TemporaryFolder folder;
  StdProcessLauncher launcher;
  const ProcessResult result = launcher.Run(ProcessRequest{"pwd", {}, folder.path().string(), 0});
  EXPECT_EQ(result.result, ZEPHCC_RESULT_OK);
  EXPECT_EQ(result.output, folder.path().string() + "\n");
}

TEST(StdProcessLauncher, EmptyExecutableIsRefused) {
  StdProcessLauncher launcher;
  for (const ProcessResult& result : {launcher.Run({}), launcher.StartDetached({})}) {
    EXPECT_EQ(result.result, ZEPHCC_RESULT_INVALID_ARGUMENT);
    EXPECT_EQ(result.message, "process executable is empty");
  }
}

TEST(StdProcessLauncher, StartDetachedReportsOnlyWhetherTheProgramStarted) {
  zeph::testing::TemporaryFolder folder;
  StdProcessLauncher launcher;
  const std::string marker = folder.path().string() + "/started";
  const ProcessResult started = launcher.StartDetached(ProcessRequest{"touch", {marker}, "", 0});
  EXPECT_EQ(started.result, ZEPHCC_RESULT_OK);
  EXPECT_EQ(started.exit_code, 0);
  EXPECT_TRUE(zeph::testing::waitUntil([&] { return std::ifstream(marker).good(); }, 2s));

  const ProcessResult missing =
      launcher.StartDetached(ProcessRequest{"zeph-no-such-program", {}, "", 0});
  EXPECT_EQ(missing.result, ZEPHCC_RESULT_IO_ERROR);
  EXPECT_EQ(missing.message, "execvp failed: No such file or directory");
}

TEST(ScriptedProcessLauncher, ReplaysWhatTheRealLauncherReports) {
  // Whatever the real launcher reports for a request, the double hands back unchanged.
  StdProcessLauncher real;
  const ProcessRequest request = Shell("echo out; echo err >&2; exit 4", 1000);
  const ProcessResult recorded = real.Run(request);

  ScriptedProcessLauncher scripted;
  scripted.EnqueueResult(recorded);
  EXPECT_FALSE(scripted.WasLaunched());
  const ProcessResult replayed = scripted.StartDetached(request);
  EXPECT_TRUE(scripted.WasLaunched());
  EXPECT_EQ(replayed.result, recorded.result);
  EXPECT_EQ(replayed.exit_code, recorded.exit_code);
  EXPECT_EQ(replayed.output, recorded.output);
  EXPECT_EQ(scripted.LastRequest().arguments, request.arguments);
  EXPECT_EQ(scripted.LastRequest().timeout_ms, 1000u);
}

TEST(ScriptedProcessLauncher, ReturnsResultsInQueueOrderThenReportsTheGap) {
  ScriptedProcessLauncher scripted;
  ProcessResult first;
  first.result = ZEPHCC_RESULT_OK;
  ProcessResult second;
  second.result = ZEPHCC_RESULT_TIMEOUT;
  second.timed_out = true;
  scripted.EnqueueResult(first);
  scripted.EnqueueResult(second);
  EXPECT_EQ(scripted.Run({}).result, ZEPHCC_RESULT_OK);
  EXPECT_EQ(scripted.Run({}).result, ZEPHCC_RESULT_TIMEOUT);
  const ProcessResult missing = scripted.Run(ProcessRequest{"adb", {"devices"}, "", 0});
  EXPECT_EQ(missing.result, ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(missing.message, "scripted process result missing");
  EXPECT_EQ(scripted.LastRequest().executable, "adb");
}

}  // namespace
}  // namespace zephcc::platform
