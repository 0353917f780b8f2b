#include "common/crash_launch_plan.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "common/crash_dump_writer.h"

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kAlternateStackSize = 64 * 1024;

std::atomic<const CrashLaunchPlan*> g_plan{nullptr};
std::atomic<pid_t> g_reportingThread{0};  // kernel id of the thread writing the report

// Every plan ever published; never freed before exit, so the handler can always read one.
std::mutex g_plansMutex;
std::vector<std::unique_ptr<CrashLaunchPlan>>& retainedPlans() {
  static auto* plans = new std::vector<std::unique_ptr<CrashLaunchPlan>>();
  return *plans;
}

void restoreDefaultAndReraise(int signalNumber) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(signalNumber, &action, nullptr);
  ::raise(signalNumber);
}

void onFatalSignal(int signalNumber, siginfo_t* info, void*) {
  // One crash report per process. A fault inside this handler goes straight to the default;
  // a fault on another thread meanwhile waits, since the reporting thread ends the process
  // once the report is out.
  const auto self = static_cast<pid_t>(::syscall(SYS_gettid));
  pid_t reporter = 0;
  if (!g_reportingThread.compare_exchange_strong(reporter, self)) {
    if (reporter == self) {
      restoreDefaultAndReraise(signalNumber);
      return;
    }
    for (;;) ::pause();
  }
  const CrashLaunchPlan* plan = g_plan.load(std::memory_order_acquire);
  if (plan != nullptr && writeCrashDump(plan->dumpFile.c_str(), signalNumber, info)) {
    // _Fork runs no atfork handlers, which could take locks the crashed thread holds.
    const pid_t child = ::_Fork();
    if (child == 0) {
      // The handler runs with the fault signal blocked, and exec keeps the mask: the
      // uploader must start with none blocked.
      sigset_t none;
      ::sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::execv(plan->programPath.c_str(), plan->argv.data());
      ::_exit(127);
    }
  }
  restoreDefaultAndReraise(signalNumber);
}

}  // namespace

void CrashLaunchPlan::seal() {
  for (std::size_t i = 0; i < kArgumentCount; ++i) argv[i] = arguments[i].data();
  argv[kArgumentCount] = nullptr;
}

bool installFatalSignalHandlers() {
  static std::once_flag once;
  static bool installed = false;
  std::call_once(once, [] {
    // backtrace loads its unwinder on first use; do that now, not after a crash.
    void* frame[1];
    ::backtrace(frame, 1);

    static auto* alternateStack = new char[kAlternateStackSize];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = kAlternateStackSize;
    ::sigaltstack(&stack, nullptr);

    installed = true;
    for (const int signalNumber : kFatalSignals) {
      struct sigaction action {};
      action.sa_sigaction = onFatalSignal;
      action.sa_flags = SA_SIGINFO | SA_ONSTACK;
      ::sigemptyset(&action.sa_mask);
      if (::sigaction(signalNumber, &action, nullptr) != 0) installed = false;
    }
  });
  return installed;
}

void publishCrashLaunchPlan(std::unique_ptr<CrashLaunchPlan> plan) {
  std::lock_guard lock(g_plansMutex);
  plan->seal();
  g_plan.store(plan.get(), std::memory_order_release);
  retainedPlans().push_back(std::move(plan));
}

const CrashLaunchPlan* currentCrashLaunchPlan() {
  return g_plan.load(std::memory_order_acquire);
}
