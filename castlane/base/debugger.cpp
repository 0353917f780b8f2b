#include "base/debugger.h"

#include <csignal>
#include <cstdlib>

namespace base {

bool isDebuggerPresent() {
  return false;
}

void debugPrint(std::string_view) {}

void debugBreak() {
  std::raise(SIGTRAP);
  // A debugger may let the trap continue, or a handler may ignore it; the process still ends.
  std::abort();
}

}  // namespace base
