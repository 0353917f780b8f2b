#include "testsupport/xvfb_display.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace zeph::testing {

namespace {

constexpr int kFirstDisplay = 100;
constexpr int kDisplayRange = 400;
constexpr int kAttempts = 20;

// The X server writes its process id into the display's lock file. Two test programs can
// reach for the same number at once; the socket then answers for whichever server won, so
// the display is ours only when the lock names our server.
bool lockHeldBy(int number, pid_t pid) {
  std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
  long holder = 0;
  return static_cast<bool>(lock >> holder) && holder == pid;
}

}  // namespace

std::unique_ptr<XvfbDisplay> XvfbDisplay::start(std::string* why) {
  std::unique_ptr<XvfbDisplay> display(new XvfbDisplay());
  // Several test programs may start displays at once: each begins at a number of its own and
  // moves on when the server cannot take one (its lock file exists).
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int number = kFirstDisplay + (::getpid() + attempt * 7) % kDisplayRange;
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    std::error_code ignored;
    if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock", ignored)) {
      continue;
    }
    display->name_ = ":" + std::to_string(number);
    display->server_ = ChildProcess::start(
        {"Xvfb", display->name_, "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
        (display->folder_.path() / "xvfb.log").string());
    if (!display->server_) {
      break;
    }
    const pid_t server = display->server_->pid();
    const auto ready = [&] {
      return unixSocketAccepts(socket.c_str()) && lockHeldBy(number, server);
    };
    if (waitUntil([&] { return !display->server_->running() || ready(); },
                  std::chrono::seconds(10)) &&
        display->server_->running() && ready()) {
      return display;
    }
    display->server_.reset();
  }
  if (why) *why = "Xvfb did not start";
  return nullptr;
}

}  // namespace zeph::testing
