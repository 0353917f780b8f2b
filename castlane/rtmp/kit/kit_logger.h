#ifndef CASTLANE_RTMP_KIT_KIT_LOGGER_H
#define CASTLANE_RTMP_KIT_KIT_LOGGER_H

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// The kit's logger: lines go to named channels, directly or through an asynchronous writer
// thread. The media-server functions add an "EventChannel" that turns each line into the
// kit's log event, and remove it (with the writer) when the kit is terminated.
namespace zephcastlane::kit {

enum LogLevel : int { kLogTrace = 0, kLogDebug = 1, kLogInfo = 2, kLogWarn = 3, kLogError = 4 };

struct LogContext {
  int level = kLogInfo;
  std::string file;
  int line = 0;
  std::string function;
  std::string message;
};

class LogChannel {
 public:
  LogChannel(std::string name, int level) : name_(std::move(name)), level_(level) {}
  virtual ~LogChannel() = default;
  const std::string& name() const { return name_; }
  int level() const { return level_; }
  virtual void write(const LogContext& context) = 0;

 private:
  std::string name_;
  int level_;
};

class Logger;

class LogWriter {
 public:
  virtual ~LogWriter() = default;
  virtual void write(LogContext context, Logger& logger) = 0;
};

class Logger {
 public:
  // Process-wide, created on first use and never destroyed.
  static Logger& Instance();

  void add(std::shared_ptr<LogChannel> channel);
  void del(const std::string& name);
  // An empty writer makes lines go to the channels on the writing thread.
  void setWriter(std::shared_ptr<LogWriter> writer);
  void write(LogContext context);
  // Hands one line to every channel whose level admits it.
  void writeChannels(const LogContext& context);

 private:
  Logger() = default;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<LogChannel>> channels_;
  std::shared_ptr<LogWriter> writer_;
};

// A writer thread with a queue; releasing the last reference flushes and joins it.
class AsyncLogWriter final : public LogWriter {
 public:
  AsyncLogWriter();
  ~AsyncLogWriter() override;
  void write(LogContext context, Logger& logger) override;

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<LogContext, Logger*>> pending_;
  bool exit_ = false;
  std::thread thread_;
};

void WriteKitLog(int level, const char* file, int line, const char* function, std::string message);

}  // namespace zephcastlane::kit

#define KIT_LOG(level, message) \
  ::zephcastlane::kit::WriteKitLog((level), __FILE__, __LINE__, __func__, (message))

#endif  // CASTLANE_RTMP_KIT_KIT_LOGGER_H
