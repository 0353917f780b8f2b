#include "rtmp/kit/kit_logger.h"

#include <utility>
#include <vector>

#include "rtmp/kit/thread_naming.h"

namespace zephcastlane::kit {

Logger& Logger::Instance() {
  static Logger* const logger = new Logger();
  return *logger;
}

void Logger::add(std::shared_ptr<LogChannel> channel) {
  if (!channel) return;
  std::lock_guard<std::mutex> lock(mutex_);
  channels_[channel->name()] = std::move(channel);
}

void Logger::del(const std::string& name) {
  std::shared_ptr<LogChannel> removed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = channels_.find(name);
    if (found == channels_.end()) return;
    removed = std::move(found->second);
    channels_.erase(found);
  }
}

void Logger::setWriter(std::shared_ptr<LogWriter> writer) {
  std::shared_ptr<LogWriter> previous;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    previous = std::exchange(writer_, std::move(writer));
  }
  // Released outside the lock: an asynchronous writer flushes into the channels and joins.
}

void Logger::write(LogContext context) {
  std::shared_ptr<LogWriter> writer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    writer = writer_;
  }
  if (writer) {
    writer->write(std::move(context), *this);
  } else {
    writeChannels(context);
  }
}

void Logger::writeChannels(const LogContext& context) {
  std::vector<std::shared_ptr<LogChannel>> channels;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : channels_) channels.push_back(entry.second);
  }
  for (const auto& channel : channels) {
    if (context.level >= channel->level()) channel->write(context);
  }
}

AsyncLogWriter::AsyncLogWriter() : thread_([this] { run(); }) {}

AsyncLogWriter::~AsyncLogWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    exit_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void AsyncLogWriter::write(LogContext context, Logger& logger) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.emplace_back(std::move(context), &logger);
  }
  wake_.notify_one();
}

void AsyncLogWriter::run() {
  SetCurrentThreadName("async log");
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return exit_ || !pending_.empty(); });
    if (pending_.empty()) return;  // exit requested and everything flushed
    auto batch = std::move(pending_);
    pending_.clear();
    lock.unlock();
    for (const auto& [context, logger] : batch) logger->writeChannels(context);
    lock.lock();
  }
}

void WriteKitLog(int level, const char* file, int line, const char* function, std::string message) {
  LogContext context;
  context.level = level;
  context.file = file != nullptr ? file : "";
  context.line = line;
  context.function = function != nullptr ? function : "";
  context.message = std::move(message);
  Logger::Instance().write(std::move(context));
}

}  // namespace zephcastlane::kit
