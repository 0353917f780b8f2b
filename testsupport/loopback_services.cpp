#include "testsupport/loopback_services.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace zeph::testing {
namespace {

using namespace std::chrono_literals;

sockaddr_in loopbackAddress(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

void setWhy(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

constexpr const char* kSystemBusSocket = "/run/dbus/system_bus_socket";
constexpr const char* kNamespacePrefix = "zeph-avahi-";
// Processes a sandbox started, so that the next sandbox can end them when a crashed test
// never ran its destructor.
constexpr const char* kSandboxProcessesFile = "/tmp/zeph-avahi-sandbox.pids";

void rememberSandboxProcess(pid_t pid) {
  std::ofstream(kSandboxProcessesFile, std::ios::app) << pid << "\n";
}

// Runs under the machine-wide lock, so nothing found here belongs to a living sandbox.
void removeLeftoversOfCrashedSandboxes() {
  {
    std::ifstream in(kSandboxProcessesFile);
    pid_t pid = 0;
    while (in >> pid) {
      if (pid > 0) ::kill(-pid, SIGKILL);
    }
  }
  std::error_code ignored;
  std::filesystem::remove(kSandboxProcessesFile, ignored);
  for (const auto& entry : std::filesystem::directory_iterator("/run/netns", ignored)) {
    const auto name = entry.path().filename().string();
    if (name.rfind(kNamespacePrefix, 0) == 0) runProgram({"ip", "netns", "del", name});
  }
}

}  // namespace

bool unixSocketAccepts(const char* path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}

std::uint16_t freeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  auto address = loopbackAddress(0);
  socklen_t length = sizeof(address);
  std::uint16_t port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

bool loopbackPortAccepts(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  auto address = loopbackAddress(port);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zeph-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<MosquittoBroker> MosquittoBroker::start(std::string* why) {
  std::unique_ptr<MosquittoBroker> broker(new MosquittoBroker());
  broker->port_ = freeLoopbackPort();
  const auto config = broker->folder_.path() / "mosquitto.conf";
  {
    // No pid_file: as root mosquitto would otherwise exit at once.
    std::ofstream out(config);
    out << "listener " << broker->port_ << " 127.0.0.1\n"
        << "allow_anonymous true\n"
        << "persistence false\n";
  }
  broker->process_ = ChildProcess::start({"mosquitto", "-c", config.string()},
                                         (broker->folder_.path() / "mosquitto.log").string());
  if (!broker->process_) {
    setWhy(why, "mosquitto could not be started (is it installed?)");
    return nullptr;
  }
  const auto port = broker->port_;
  if (!waitUntil([port] { return loopbackPortAccepts(port); }, 10s)) {
    setWhy(why, "mosquitto did not accept connections within 10 s");
    return nullptr;
  }
  return broker;
}

std::unique_ptr<AvahiSandbox> AvahiSandbox::start(std::string* why) {
  if (::geteuid() != 0) {
    setWhy(why, "the avahi sandbox needs root (network namespaces, system bus)");
    return nullptr;
  }
  std::unique_ptr<AvahiSandbox> sandbox(new AvahiSandbox());

  // One sandbox on the machine at a time: avahi-daemon owns a well-known bus name.
  sandbox->lock_fd_ = ::open("/tmp/zeph-avahi-sandbox.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (sandbox->lock_fd_ < 0 || ::flock(sandbox->lock_fd_, LOCK_EX) != 0) {
    setWhy(why, "cannot take the avahi sandbox lock");
    return nullptr;
  }

  removeLeftoversOfCrashedSandboxes();
  if (runProgram({"avahi-daemon", "--check"}) == 0) {
    setWhy(why, "an avahi-daemon already runs on this machine; the sandbox would not own it");
    return nullptr;
  }

  if (!unixSocketAccepts(kSystemBusSocket)) {
    std::filesystem::create_directories("/run/dbus");
    std::filesystem::remove("/run/dbus/pid");
    sandbox->dbus_ = ChildProcess::start({"dbus-daemon", "--system", "--nofork", "--nopidfile"},
                                         (sandbox->folder_.path() / "dbus.log").string());
    if (sandbox->dbus_) rememberSandboxProcess(sandbox->dbus_->pid());
    if (!sandbox->dbus_ || !waitUntil([] { return unixSocketAccepts(kSystemBusSocket); }, 10s)) {
      setWhy(why, "the system D-Bus daemon did not start");
      return nullptr;
    }
  }

  std::random_device random;
  sandbox->namespace_name_ = std::string(kNamespacePrefix) + std::to_string(::getpid()) + "-" +
                             std::to_string(random() % 100000);
  const auto& ns = sandbox->namespace_name_;
  const std::string address = std::string(kInterfaceAddress) + "/24";
  const std::vector<std::vector<std::string>> setup = {
      {"ip", "netns", "add", ns},
      {"ip", "-n", ns, "link", "set", "lo", "up"},
      // A veth pair whose both ends stay in the namespace: the kernel here may lack the
      // dummy link type, and multicast on one end simply reaches the other.
      {"ip", "-n", ns, "link", "add", "zeph0", "type", "veth", "peer", "name", "zeph1"},
      {"ip", "-n", ns, "link", "set", "zeph1", "up"},
      {"ip", "-n", ns, "link", "set", "zeph0", "multicast", "on", "up"},
      {"ip", "-n", ns, "addr", "add", address, "dev", "zeph0"},
  };
  for (const auto& step : setup) {
    if (runProgram(step) != 0) {
      setWhy(why, "network namespace set-up failed at: " + step[3] + " " + step[4]);
      return nullptr;
    }
  }

  const auto config = sandbox->folder_.path() / "avahi-daemon.conf";
  {
    std::ofstream out(config);
    out << "[server]\nallow-interfaces=zeph0\nuse-ipv4=yes\nuse-ipv6=no\nenable-dbus=yes\n"
        << "ratelimit-interval-usec=0\n"
        << "[wide-area]\nenable-wide-area=no\n"
        << "[publish]\npublish-hinfo=no\npublish-workstation=no\n";
  }
  std::filesystem::remove("/run/avahi-daemon/pid");
  sandbox->avahi_ = ChildProcess::start(
      {"ip", "netns", "exec", ns, "avahi-daemon", "--no-drop-root", "--no-chroot",
       "--no-rlimits", "-f", config.string()},
      (sandbox->folder_.path() / "avahi.log").string());
  if (sandbox->avahi_) rememberSandboxProcess(sandbox->avahi_->pid());
  if (!sandbox->avahi_ ||
      !waitUntil([] { return runProgram({"avahi-daemon", "--check"}, 2s) == 0; }, 15s)) {
    setWhy(why, "avahi-daemon did not come up in the sandbox");
    return nullptr;
  }
  // The daemon answers D-Bus calls once it has probed its host name; give it that moment.
  waitUntil([] { return runProgram({"avahi-resolve", "-n", "localhost.local"}, 2s) != 127; }, 2s);
  return sandbox;
}

AvahiSandbox::~AvahiSandbox() {
  avahi_.reset();
  std::error_code ignored;
  std::filesystem::remove("/run/avahi-daemon/pid", ignored);
  if (!namespace_name_.empty()) runProgram({"ip", "netns", "del", namespace_name_});
  dbus_.reset();
  std::filesystem::remove(kSandboxProcessesFile, ignored);
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

int runInPrivateNetwork(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
  std::vector<std::string> wrapped{"unshare", "--net", "--", "sh", "-c", "ip link set lo up && exec \"$@\"", "sh"};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return runProgram(wrapped, timeout);
}

}  // namespace zeph::testing
