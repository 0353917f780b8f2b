#include "main/web_engine_flags.h"

std::string webEngineChromiumFlags(const char* userValue, bool runningAsRoot) {
  std::string flags = userValue != nullptr ? userValue : "";
  if (runningAsRoot && flags.find("--no-sandbox") == std::string::npos) {
    if (!flags.empty()) flags += ' ';
    flags += "--no-sandbox";
  }
  return flags;
}
