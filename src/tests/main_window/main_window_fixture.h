// What the main window's tests share: a settings store of their own, a main window whose wired
// routes and application quit are counted instead of run, and usage records kept in memory.
#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "UI/mainWindow/main_window.h"
#include "logger/WebLogger/log_worker.h"
#include "logger/WebLogger/usage_log_sender.h"
#include "tests/fixtures/settings_sandbox.h"

namespace zeph::testing {

// Every usage upload the log thread makes, kept instead of sent.
class RecordedUploads {
 public:
  static RecordedUploads& instance() {
    static RecordedUploads uploads;
    return uploads;
  }
  void add(std::string body) {
    std::lock_guard lock(mutex_);
    bodies_.push_back(std::move(body));
  }
  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return bodies_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> bodies_;
};

class RecordingSender : public UsageLogSender {
 public:
  void setTimeOut(std::int64_t, std::int64_t) override {}
  bool post(const std::string&, const char* data, std::size_t length) override {
    RecordedUploads::instance().add(std::string(data, length));
    return true;
  }
  std::string lastError() const override { return {}; }
};

inline void keepUsageUploadsInMemory() {
  QLogWorker::setEnvironment({QString(), [] { return std::make_unique<RecordingSender>(); }});
}

// What a window did with its surroundings.
struct WindowCounters {
  int wiredStarts = 0;
  int wiredStops = 0;
  int quits = 0;
  int settingsShown = 0;
};

inline MainWindow::Environment countingEnvironment(WindowCounters& counters, const QString& updaterFile = {}) {
  MainWindow::Environment environment;
  environment.startWiredCast = [&counters] { ++counters.wiredStarts; };
  environment.stopWiredCast = [&counters] { ++counters.wiredStops; };
  environment.quitApplication = [&counters] { ++counters.quits; };
  environment.showSettingsDialog = [&counters] { ++counters.settingsShown; };
  environment.updaterConfigFile = updaterFile;
  return environment;
}

}  // namespace zeph::testing
