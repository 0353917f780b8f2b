// Installs the crash handler the way the program does, then crashes on a null write.
// Usage: crash_probe <dump folder> <application folder> <connection code or "-"> [second-fault]
// With "second-fault", a worker thread crashes first and the main thread faults while the
// worker's handler is still writing the dump (the dump is a pipe this probe holds full).
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "common/breakpad_handler.h"
#include "common/crash_launch_plan.h"

namespace {

[[noreturn]] void faultOnNullWrite() {
  volatile int* nowhere = nullptr;
  *nowhere = 1;
  __builtin_trap();
}

// Whether the main thread has entered the fault handler (which blocks its signal).
bool mainThreadHandlesAFault() {
  std::ifstream status("/proc/self/task/" + std::to_string(::getpid()) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigBlk:", 0) == 0) {
      const unsigned long long blocked = std::stoull(line.substr(7), nullptr, 16);
      return (blocked >> (SIGSEGV - 1)) & 1U;
    }
  }
  return false;
}

[[noreturn]] void faultWhileAnotherThreadWritesTheDump() {
  const CrashLaunchPlan* plan = currentCrashLaunchPlan();
  if (plan == nullptr || ::mkfifo(plan->dumpFile.c_str(), 0600) != 0) std::_Exit(3);
  const int dump = ::open(plan->dumpFile.c_str(), O_RDONLY | O_NONBLOCK);
  // The smallest pipe: the worker's handler blocks on it until the drain below starts.
  if (dump < 0 || ::fcntl(dump, F_SETPIPE_SZ, 4096) < 0 || ::fcntl(dump, F_SETFL, 0) < 0) {
    std::_Exit(3);
  }
  std::thread drain([dump] {
    while (!mainThreadHandlesAFault()) std::this_thread::yield();
    char chunk[4096];
    while (::read(dump, chunk, sizeof(chunk)) > 0) {
    }
  });
  drain.detach();
  std::thread first(faultOnNullWrite);
  first.detach();
  // Data in the pipe: the worker is inside its handler, writing. (A read would see the end
  // of a pipe no writer has opened yet.)
  pollfd ready{dump, POLLIN, 0};
  while (::poll(&ready, 1, -1) != 1 || (ready.revents & POLLIN) == 0) {
  }
  faultOnNullWrite();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr,
                 "usage: crash_probe <dump folder> <application folder> <code|-> [second-fault]\n");
    return 2;
  }
  const QString applicationFolder = QString::fromLocal8Bit(argv[2]);
  BreakpadHandler::SetupBreakPadAtProcessStart(QString::fromLocal8Bit(argv[1]), applicationFolder,
                                               applicationFolder + QStringLiteral("/crash_probe"));
  if (std::strcmp(argv[3], "-") != 0) setNativeDeviceConnectionCode(QString::fromLocal8Bit(argv[3]));
  if (argc == 5 && std::strcmp(argv[4], "second-fault") == 0) faultWhileAnotherThreadWritesTheDump();
  faultOnNullWrite();
}
