#ifndef ZEPH_COMMON_CRASH_LAUNCH_PLAN_H
#define ZEPH_COMMON_CRASH_LAUNCH_PLAN_H

#include <array>
#include <memory>
#include <string>

// Everything the fatal-signal handler needs, prepared while the program runs normally:
// after a crash nothing may allocate, lock, log or touch Qt, so the handler only reads this
// record. A record is immutable once published and is replaced whole.
struct CrashLaunchPlan {
  static constexpr std::size_t kArgumentCount = 7;

  std::string dumpFile;     // "<dump folder>/<dump id>.dmp"
  std::string programPath;  // the crash report program
  std::array<std::string, kArgumentCount> arguments;
  // Pointers into `arguments` plus the closing null, as execv takes them.
  std::array<char*, kArgumentCount + 1> argv{};

  // Points argv at the argument texts; call once the texts are final.
  void seal();
};

// Installs the handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT (on an alternate
// stack for the calling thread) once per process. Returns false when they could not be set.
bool installFatalSignalHandlers();

// Makes `plan` the one the handler uses. Replaced plans stay alive until the process ends,
// since a crash on another thread may be reading one at that very moment.
void publishCrashLaunchPlan(std::unique_ptr<CrashLaunchPlan> plan);

// The plan in force, or null (tests).
const CrashLaunchPlan* currentCrashLaunchPlan();

#endif  // ZEPH_COMMON_CRASH_LAUNCH_PLAN_H
