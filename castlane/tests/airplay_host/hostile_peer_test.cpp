// A host whose AirPlay receiver meets hostile peers on loopback: plists built to exhaust the
// parser, a peer that never reads its answers, idle and slow connections. The receiver must
// stay up, keep answering /info on other connections, and stop promptly. Built with the
// AddressSanitizer (scripts/test-sanitized.sh address), the same test also shows that none
// of these inputs touches memory it must not.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "airplay/core/httpd_limits.h"
#include "airplay_test_host.h"
#include "hostile_plists.h"
#include "test_helpers.h"
#include "testsupport/deadline.h"
#include "testsupport/loopback_services.h"
#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay {
namespace {

using namespace std::chrono_literals;
using airplay_core::HttpdLimits;
using airplay_core::testing::ConnectLoopback;
using airplay_core::testing::NestedPlist;
using airplay_core::testing::ReceiveWithin;
using airplay_core::testing::ReferenceBombPlist;
using testing::Host;
using zeph::testing::allowed;
using zeph::testing::AvahiSandbox;
using zeph::testing::TemporaryFolder;
using zeph::testing::waitUntil;

// Resident memory the hostile inputs may add: far below the gigabytes a reference bomb once
// reached. AddressSanitizer also keeps freed blocks in its quarantine (256 MiB by default),
// which shows as resident memory under churn.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kAllowedGrowthKiB = 512 * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long kAllowedGrowthKiB = 512 * 1024;
#else
constexpr long kAllowedGrowthKiB = 256 * 1024;
#endif
#else
constexpr long kAllowedGrowthKiB = 256 * 1024;
#endif

// Peak resident memory of this process in KiB (VmHWM).
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// True once the peer has closed the connection (end of stream or reset).
bool ClosedByReceiver(int fd, std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + allowed(within);
  char buffer[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, 100) <= 0) continue;
    const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    if (n <= 0) return true;
  }
  return false;
}

// Everything the receiver answers on the connection before it closes it.
std::string AnswerUntilClosed(int fd) {
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + allowed(10s);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  return answer;
}

bool SendAll(int fd, const std::string& data) {
  return ::send(fd, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
}

class HostilePeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    sandbox_ = testing::AirPlaySandbox(&why);
    if (!sandbox_) GTEST_SKIP() << why;
    ::setenv("XDG_STATE_HOME", (folder_.path() / "state").c_str(), 1);
    HttpdLimits limits;
    limits.request_timeout = 1s;
    limits.idle_timeout = 1s;
    limits.max_pending_output = 64 * 1024;
    airplay_core::InstallHttpdLimits(limits);
    host_.emplace();
    ASSERT_EQ(testing::StartAirPlay(*host_), 0);
    port_ = host_->Port();
    ASSERT_GT(port_, 0);
    peakAtStart_ = PeakResidentKiB();
  }

  void TearDown() override {
    if (host_) {
      // Stop returns promptly whatever the peers still hold.
      auto stopped = std::async(std::launch::async,
                                [this] { return zephcc_service_ios_airplay_stop(host_->service()); });
      EXPECT_EQ(stopped.wait_for(allowed(5s)), std::future_status::ready) << "AirPlay stop hangs";
      EXPECT_EQ(stopped.get(), 0);
      for (int fd : peers_) ::close(fd);
      EXPECT_LT(PeakResidentKiB() - peakAtStart_, kAllowedGrowthKiB) << "KiB of resident memory grown";
    }
    host_.reset();
    airplay_core::InstallHttpdLimits(HttpdLimits{});
    ::unsetenv("XDG_STATE_HOME");
  }

  // /info asked on a connection of its own, from 127.0.0.<source>: its status line.
  std::string Info(std::uint8_t source = 200) {
    const int fd = ConnectLoopback(port_, source);
    SendAll(fd, "GET /info RTSP/1.0\r\nCSeq: 1\r\n\r\n");
    const std::string answer = AnswerFirst(fd);
    ::close(fd);
    return answer.substr(0, answer.find("\r\n"));
  }

  static std::string AnswerFirst(int fd) {
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + allowed(10s);
    while (answer.find("\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      answer += ReceiveWithin(fd, 100ms);
    }
    return answer;
  }

  int Peer(std::uint8_t source) {
    peers_.push_back(ConnectLoopback(port_, source));
    return peers_.back();
  }

  std::unique_ptr<AvahiSandbox> sandbox_;
  TemporaryFolder folder_;
  std::optional<Host> host_;
  int port_ = 0;
  long peakAtStart_ = 0;
  std::vector<int> peers_;
};

TEST_F(HostilePeerTest, PlistsBuiltToExhaustTheParserAreRefusedOnEveryPath) {
  struct Body {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool answered;  // false: too large to be read at all, the connection just closes
  };
  const Body bodies[] = {
      {"1,500 nested arrays", NestedPlist(1500), true},
      {"references doubling over 64 levels", ReferenceBombPlist(64), true},
      {"100,000 nested arrays (900 KB)", NestedPlist(100000), false},
  };
  const char* paths[] = {"SETUP rtsp://127.0.0.1/1", "TEARDOWN rtsp://127.0.0.1/1", "POST /pair-setup-pin"};
  for (const char* path : paths) {
    for (const Body& body : bodies) {
      SCOPED_TRACE(std::string(path) + ", " + body.what);
      const int fd = ConnectLoopback(port_, 2);
      const std::string head = std::string(path) +
                               " RTSP/1.0\r\nCSeq: 3\r\nContent-Type: application/x-apple-binary-plist\r\n"
                               "Content-Length: " + std::to_string(body.bytes.size()) + "\r\n\r\n";
      SendAll(fd, head);
      ::send(fd, body.bytes.data(), body.bytes.size(), MSG_NOSIGNAL);
      const std::string answer = AnswerUntilClosed(fd);
      if (body.answered) {
        EXPECT_EQ(answer.rfind("RTSP/1.0 400 Bad Request\r\n", 0), 0u) << answer;
        EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
      }
      ::close(fd);
      EXPECT_EQ(Info(), "RTSP/1.0 200 OK") << "the receiver still answers";
    }
  }
}

TEST_F(HostilePeerTest, APeerThatNeverReadsIsCutOffWhileOthersAreServed) {
  const int fd = Peer(3);
  const int small = 4096;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string pipelined;
  for (int i = 0; i < 64; ++i) pipelined += "GET /info RTSP/1.0\r\nCSeq: " + std::to_string(i) + "\r\n\r\n";
  // Requests without end, answers never read: the receiver's backlog for this peer fills up
  // and it closes the connection, which the next send then meets.
  bool cutOff = false;
  bool othersServed = false;
  const auto deadline = std::chrono::steady_clock::now() + allowed(30s);
  while (!cutOff && std::chrono::steady_clock::now() < deadline) {
    const ssize_t sent = ::send(fd, pipelined.data(), pipelined.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) cutOff = true;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd wait{fd, POLLOUT, 0};
      ::poll(&wait, 1, 100);
    }
    if (!othersServed) othersServed = Info() == "RTSP/1.0 200 OK";
  }
  EXPECT_TRUE(othersServed) << "/info on another connection while the peer stuffs its own";
  EXPECT_TRUE(cutOff) << "the peer that never reads is closed";
  EXPECT_EQ(Info(), "RTSP/1.0 200 OK");
}

TEST_F(HostilePeerTest, IdleAndSlowPeersHoldNeitherTheSlotsNorTheThread) {
  // One address holds a few slots at most: its fifth connection is closed at once.
  for (int i = 0; i < 4; ++i) Peer(4);
  EXPECT_TRUE(ClosedByReceiver(Peer(4), 5s)) << "a fifth connection from one address";

  // 30 idle connections from as many addresses fill every slot; each is closed once idle
  // for a while, so a new sender gets in.
  for (int i = 0; i < 30; ++i) Peer(static_cast<std::uint8_t>(10 + i));
  EXPECT_EQ(Info(), "RTSP/1.0 200 OK");

  // Slow senders: one byte of a request head every 100 ms, never finished.
  std::atomic<bool> done{false};
  std::vector<int> slow;
  for (int i = 0; i < 20; ++i) slow.push_back(Peer(static_cast<std::uint8_t>(50 + i)));
  std::thread trickle([&] {
    for (const int fd : slow) SendAll(fd, "GET /info RTSP/1.0\r\nX-Slow: ");
    while (!done) {
      for (const int fd : slow) SendAll(fd, "x");
      std::this_thread::sleep_for(100ms);  // the pace of the peer, not a wait for the receiver
    }
  });
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Info(static_cast<std::uint8_t>(100 + i)), "RTSP/1.0 200 OK");
  bool allClosed = true;
  for (const int fd : slow) allClosed = ClosedByReceiver(fd, 10s) && allClosed;
  done = true;
  trickle.join();
  EXPECT_TRUE(allClosed) << "a request that does not complete in time closes its connection";
}

}  // namespace
}  // namespace zephcastlane::ios_airplay
