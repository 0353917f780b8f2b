// The program as the README's run command starts it: it comes up without a display, a second
// start hands over and exits, and Ctrl+C ends it cleanly. It runs in a private network
// namespace (its receive routes announce themselves) with no system bus, so nothing it
// starts reaches another computer; without root the test is skipped.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "testsupport/network_namespace.h"

namespace {

using namespace std::chrono_literals;
using zeph::testing::ChildProcess;
using zeph::testing::NetworkNamespace;

std::unique_ptr<NetworkNamespace> g_namespace;
std::string g_namespaceWhy;

// The number of threads a process runs.
std::size_t threadCount(pid_t pid) {
  std::size_t count = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(tasks, error); !error && it != std::filesystem::directory_iterator();
       it.increment(error)) {
    ++count;
  }
  return count;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ProgramRun, ShowsTheWindowHandsOverASecondStartAndStopsOnCtrlC) {
  if (g_namespace == nullptr) GTEST_SKIP() << "no private network namespace: " << g_namespaceWhy;
  zeph::testing::TemporaryFolder home;
  const std::string runtime = (home.path() / "run").string();
  ::mkdir(runtime.c_str(), 0700);
  ::setenv("HOME", home.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (home.path() / "cache").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (home.path() / "state").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket", 1);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/session_bus_socket", 1);
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("QT_QPA_PLATFORM");

  const std::string log = (home.path() / "first.log").string();
  auto first = ChildProcess::start({ZEPH_PROGRAM}, log);
  ASSERT_TRUE(first.has_value());
  zeph::testing::waitUntil(
      [&] { return fileText(log).find("running; press Ctrl+C to stop") != std::string::npos || !first->running(); },
      60s);
  ASSERT_NE(fileText(log).find("running; press Ctrl+C to stop"), std::string::npos) << fileText(log);
  EXPECT_NE(fileText(log).find("running on the offscreen platform"), std::string::npos);

  const std::string secondLog = (home.path() / "second.log").string();
  auto second = ChildProcess::start({ZEPH_PROGRAM}, secondLog);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->waitForExit(zeph::testing::allowed(60s)), std::optional<int>(0));
  EXPECT_NE(fileText(secondLog).find("already running"), std::string::npos) << fileText(secondLog);
  EXPECT_TRUE(first->running());

  // A second after start the wired receive routes start their threads; Ctrl+C then has them
  // to stop too. (Should they not come up in time, the stop is checked all the same.)
  const std::size_t threadsAtStart = threadCount(first->pid());
  zeph::testing::waitUntil([&] { return threadCount(first->pid()) >= threadsAtStart + 4; }, 30s);
  ASSERT_EQ(::kill(first->pid(), SIGINT), 0);
  EXPECT_EQ(first->waitForExit(zeph::testing::allowed(60s)), std::optional<int>(0)) << fileText(log);
  EXPECT_NE(fileText(log).find("stopping"), std::string::npos);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no namespace; running them enters one before any thread starts.
  if (!::testing::GTEST_FLAG(list_tests)) g_namespace = NetworkNamespace::enter(&g_namespaceWhy);
  const int result = RUN_ALL_TESTS();
  g_namespace.reset();
  return result;
}
