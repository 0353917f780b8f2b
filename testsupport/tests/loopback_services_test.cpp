#include "testsupport/loopback_services.h"

#include <gtest/gtest.h>

namespace zeph::testing {
namespace {

using namespace std::chrono_literals;

TEST(ChildProcessTest, ReportsExitStatusAnd127ForMissingProgram) {
  EXPECT_EQ(runProgram({"true"}), 0);
  EXPECT_EQ(runProgram({"false"}), 1);
  EXPECT_EQ(runProgram({"zeph-no-such-program"}), 127);
}

TEST(ChildProcessTest, StopKillsTheWholeGroup) {
  // The shell starts a grandchild; stopping the child must take the grandchild too.
  auto child = ChildProcess::start({"sh", "-c", "sleep 60 & echo $! > /dev/null; sleep 60"});
  ASSERT_TRUE(child);
  const pid_t group = child->pid();
  child->stop(500ms);
  EXPECT_TRUE(waitUntil([group] { return ::kill(-group, 0) != 0; }, 2s));
}

TEST(MosquittoBrokerTest, AcceptsConnectionsOnLoopbackUntilDestroyed) {
  std::string why;
  auto broker = MosquittoBroker::start(&why);
  if (!broker) GTEST_SKIP() << why;
  const auto port = broker->port();
  EXPECT_TRUE(loopbackPortAccepts(port));
  broker.reset();
  EXPECT_TRUE(waitUntil([port] { return !loopbackPortAccepts(port); }, 5s));
}

TEST(AvahiSandboxTest, PublishedServiceIsBrowsableThenGone) {
  std::string why;
  auto sandbox = AvahiSandbox::start(&why);
  if (!sandbox) GTEST_SKIP() << why;

  auto publisher = ChildProcess::start(
      {"avahi-publish", "-s", "zeph-sandbox-check", "_zephcheck._tcp", "4711"});
  ASSERT_TRUE(publisher);
  const bool seen = waitUntil(
      [] {
        return runProgram({"sh", "-c",
                           "avahi-browse -pt _zephcheck._tcp | grep -q zeph-sandbox-check"},
                          5s) == 0;
      },
      10s);
  EXPECT_TRUE(seen);
  publisher->stop();
  sandbox.reset();
  EXPECT_NE(runProgram({"avahi-daemon", "--check"}), 0);
}

}  // namespace
}  // namespace zeph::testing
