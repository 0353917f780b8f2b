#ifndef CASTLANE_TESTS_BASE_RUNTIME_LOG_CAPTURE_H
#define CASTLANE_TESTS_BASE_RUNTIME_LOG_CAPTURE_H

#include <cstdio>
#include <optional>
#include <string>

#include "../base/output_capture.h"
#include "base/logger.h"

namespace zephcc::testing {

// Sends the logger's lines to the console and captures both console streams until text().
class LogCapture {
 public:
  LogCapture() {
    base::LoggerSettings settings;
    settings.logOutFlags = base::LoggerTarget::Console;
    base::Logger::instance().setSettings(settings);
    out_.emplace(stdout);
    err_.emplace(stderr);
  }
  ~LogCapture() { base::Logger::instance().stopLog(); }

  std::string text() {
    std::string all = out_->text() + err_->text();
    base::Logger::instance().stopLog();
    return all;
  }

 private:
  std::optional<OutputCapture> out_;
  std::optional<OutputCapture> err_;
};

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTS_BASE_RUNTIME_LOG_CAPTURE_H
