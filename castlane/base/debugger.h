#ifndef CASTLANE_BASE_DEBUGGER_H
#define CASTLANE_BASE_DEBUGGER_H

#include <string_view>

namespace base {

// Debugging helpers of the base runtime.
bool isDebuggerPresent();                 // never reports a debugger
void debugPrint(std::string_view text);   // no debugger output channel here: does nothing
[[noreturn]] void debugBreak();           // breakpoint trap; ends the process

}  // namespace base

#endif  // CASTLANE_BASE_DEBUGGER_H
