#ifndef ZEPH_TESTSUPPORT_XVFB_DISPLAY_H
#define ZEPH_TESTSUPPORT_XVFB_DISPLAY_H

#include <memory>
#include <optional>
#include <string>

#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"

namespace zeph::testing {

// A virtual X display (Xvfb, Unix socket only) for the lifetime of the object, for tests of
// real X11 windows. Tests set DISPLAY to name() before the application object is made.
class XvfbDisplay {
 public:
  // Null (with `why` filled) when Xvfb is missing or no display number could be taken.
  static std::unique_ptr<XvfbDisplay> start(std::string* why = nullptr);
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // ":<number>", as DISPLAY takes it.
  const std::string& name() const { return name_; }

 private:
  XvfbDisplay() = default;
  TemporaryFolder folder_;
  std::optional<ChildProcess> server_;
  std::string name_;
};

}  // namespace zeph::testing

#endif  // ZEPH_TESTSUPPORT_XVFB_DISPLAY_H
