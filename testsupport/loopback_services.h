#ifndef ZEPH_TESTSUPPORT_LOOPBACK_SERVICES_H
#define ZEPH_TESTSUPPORT_LOOPBACK_SERVICES_H

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/child_process.h"

namespace zeph::testing {

// A TCP port on 127.0.0.1 that was free a moment ago.
std::uint16_t freeLoopbackPort();
// True when something accepts TCP connections on 127.0.0.1:port.
bool loopbackPortAccepts(std::uint16_t port);
// True when something accepts connections on the Unix socket at `path`.
bool unixSocketAccepts(const char* path);

// Runs argv to completion in a network namespace of its own whose only interface is
// loopback (brought up), so a test may hold well-known ports without touching the machine's.
// Needs root (unshare and ip). Returns the exit status; 127 when it cannot start, -1 on timeout.
int runInPrivateNetwork(const std::vector<std::string>& argv,
                        std::chrono::milliseconds timeout = std::chrono::seconds(60));

// A temporary folder removed with everything in it when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A mosquitto broker listening on 127.0.0.1 only, for the lifetime of the object.
class MosquittoBroker {
 public:
  // nullopt (with `why` filled) when mosquitto is missing or does not come up.
  static std::unique_ptr<MosquittoBroker> start(std::string* why = nullptr);
  std::uint16_t port() const { return port_; }

 private:
  MosquittoBroker() = default;
  TemporaryFolder folder_;
  std::optional<ChildProcess> process_;
  std::uint16_t port_ = 0;
};

// A system D-Bus and an avahi-daemon that publishes only inside a private network
// namespace (one veth pair), so nothing reaches the machine's real network.
// Programs on the host talk to the daemon over D-Bus as usual (the DNS-SD compatibility
// library included). Needs root; only one sandbox runs at a time on the machine, so
// start() waits for a machine-wide lock.
class AvahiSandbox {
 public:
  static std::unique_ptr<AvahiSandbox> start(std::string* why = nullptr);
  ~AvahiSandbox();
  AvahiSandbox(const AvahiSandbox&) = delete;
  AvahiSandbox& operator=(const AvahiSandbox&) = delete;

  // The address of the sandbox's interface, which the daemon announces records on.
  static constexpr const char* kInterfaceAddress = "10.77.0.1";

 private:
  AvahiSandbox() = default;
  int lock_fd_ = -1;
  std::string namespace_name_;
  TemporaryFolder folder_;
  std::optional<ChildProcess> dbus_;
  std::optional<ChildProcess> avahi_;
};

}  // namespace zeph::testing

#endif  // ZEPH_TESTSUPPORT_LOOPBACK_SERVICES_H
