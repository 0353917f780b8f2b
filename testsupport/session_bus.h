#ifndef ZEPH_TESTSUPPORT_SESSION_BUS_H
#define ZEPH_TESTSUPPORT_SESSION_BUS_H

#include <memory>
#include <optional>
#include <string>

#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"

namespace zeph::testing {

// A private D-Bus session bus (`dbus-daemon --session`) on a Unix socket in a temporary
// folder, for the lifetime of the object. Tests point DBUS_SESSION_BUS_ADDRESS at address()
// before anything in the process opens the session bus, and register fake services on it.
class SessionBus {
 public:
  // Null (with `why` filled) when dbus-daemon is missing or does not come up.
  static std::unique_ptr<SessionBus> start(std::string* why = nullptr);
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  // "unix:path=...", as DBUS_SESSION_BUS_ADDRESS takes it.
  const std::string& address() const { return address_; }

 private:
  SessionBus() = default;
  TemporaryFolder folder_;
  std::optional<ChildProcess> daemon_;
  std::string address_;
};

}  // namespace zeph::testing

#endif  // ZEPH_TESTSUPPORT_SESSION_BUS_H
