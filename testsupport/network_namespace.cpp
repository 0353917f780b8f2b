#include "testsupport/network_namespace.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <random>
#include <vector>

#include "testsupport/child_process.h"

namespace zeph::testing {

std::unique_ptr<NetworkNamespace> NetworkNamespace::enter(std::string* why) {
  const auto fail = [why](std::string text) {
    if (why) *why = std::move(text);
    return nullptr;
  };
  if (::geteuid() != 0) return fail("a private network namespace needs root");
  std::unique_ptr<NetworkNamespace> ns(new NetworkNamespace());
  std::random_device random;
  ns->name_ = "zeph-dlna-" + std::to_string(::getpid()) + "-" + std::to_string(random() % 100000);
  const std::string& n = ns->name_;
  const std::vector<std::vector<std::string>> setup = {
      {"ip", "netns", "add", n},
      {"ip", "-n", n, "link", "set", "lo", "up"},
      {"ip", "-n", n, "link", "add", "zdl0", "type", "veth", "peer", "name", "zdl1"},
      {"ip", "-n", n, "link", "set", "zdl0", "multicast", "on", "up"},
      {"ip", "-n", n, "link", "set", "zdl1", "multicast", "off", "up"},
      {"ip", "-n", n, "addr", "add", std::string(kFirstAddress) + "/24", "dev", "zdl0"},
      {"ip", "-n", n, "addr", "add", std::string(kSecondAddress) + "/24", "dev", "zdl1"},
      {"ip", "-n", n, "route", "add", "239.0.0.0/8", "dev", "zdl0"},
  };
  for (const auto& step : setup) {
    if (runProgram(step) != 0) {
      std::string text = "network namespace set-up failed at:";
      for (const auto& word : step) text += " " + word;
      return fail(text);
    }
  }
  const std::string path = "/run/netns/" + n;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::setns(fd, CLONE_NEWNET) != 0) {
    if (fd >= 0) ::close(fd);
    return fail("cannot enter the network namespace " + n);
  }
  ::close(fd);
  return ns;
}

NetworkNamespace::~NetworkNamespace() {
  // The namespace lives on while this process is inside it; only its name goes.
  if (!name_.empty()) runProgram({"ip", "netns", "del", name_});
}

}  // namespace zeph::testing
