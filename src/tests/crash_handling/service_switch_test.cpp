// The program answers the device-management service switches and otherwise starts as before.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "testsupport/captured_run.h"
#include "testsupport/child_process.h"

namespace {

int countOf(const std::string& text, const std::string& piece) {
  int count = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

TEST(ServiceSwitches, EachSwitchWarnsOnceAndFails) {
  for (const char* switchText : {"--start-service", "--startservice", "--stop-service",
                                 "--stopservice"}) {
    const auto run = zeph::testing::runCaptured({ZEPHLUMIRAY_PROGRAM, switchText});
    EXPECT_EQ(run.status, 1) << switchText;
    EXPECT_EQ(countOf(run.err, "control is only supported on Windows."), 1)
        << switchText << ": " << run.err;
  }
}

TEST(ServiceSwitches, WithoutASwitchTheProgramRunsUntilStopped) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  auto program = zeph::testing::ChildProcess::start({ZEPHLUMIRAY_PROGRAM});
  ASSERT_TRUE(program.has_value());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(program->running());
  ::kill(program->pid(), SIGTERM);
  const auto status = program->waitForExit(std::chrono::seconds(20));
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
}

}  // namespace
