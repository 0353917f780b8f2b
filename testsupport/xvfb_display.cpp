#include "testsupport/xvfb_display.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace zeph::testing {

namespace {

constexpr int kFirstDisplay = 100;
constexpr int kDisplayRange = 400;
constexpr int kAttempts = 20;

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
    if (waitUntil([&] { return !display->server_->running() || unixSocketAccepts(socket.c_str()); },
                  std::chrono::seconds(10)) &&
        display->server_->running()) {
      return display;
    }
    display->server_.reset();
  }
  if (why) *why = "Xvfb did not start";
  return nullptr;
}

}  // namespace zeph::testing
