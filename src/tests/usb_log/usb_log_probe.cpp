// Writes USB log lines for the tests:
//   usb_log_probe levels          one console line per level 0, 1, 2, 3, 4 and 7
//   usb_log_probe init DIR TARGETS  starts the log in DIR with TARGETS, then one line
#include <cstdlib>
#include <string>

#include "logger/Log.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "levels") {
    for (const int level : {0, 1, 2, 3, 4, 7}) {
      LogOut(__FILE__, __LINE__, level).stream() << "level" << level;
    }
    return 0;
  }
  if (mode == "init" && argc == 4) {
    base::LoggerSettings settings;
    settings.logDir = argv[2];
    settings.logOutFlags = static_cast<base::LoggerTarget>(std::atoi(argv[3]));
    const bool started = LoggerUsb::initLogger(settings, false);
    LogOut(__FILE__, __LINE__, 1).stream() << "started";
    return started ? 0 : 1;
  }
  return 2;
}
