#include "testsupport/session_bus.h"

#include <chrono>

namespace zeph::testing {

std::unique_ptr<SessionBus> SessionBus::start(std::string* why) {
  std::unique_ptr<SessionBus> bus(new SessionBus());
  const std::string socket = (bus->folder_.path() / "bus").string();
  bus->address_ = "unix:path=" + socket;
  bus->daemon_ = ChildProcess::start(
      {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + bus->address_},
      (bus->folder_.path() / "dbus.log").string());
  if (!bus->daemon_ ||
      !waitUntil([&] { return unixSocketAccepts(socket.c_str()); }, std::chrono::seconds(10))) {
    if (why) *why = "the session D-Bus daemon did not start";
    return nullptr;
  }
  return bus;
}

SessionBus::~SessionBus() {
  daemon_.reset();  // stops the daemon before its folder goes
}

}  // namespace zeph::testing
