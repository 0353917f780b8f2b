#include "base/XLogSystem.h"

#include <ctime>

#include "base/XDirectory.h"
#include "base/XFile.h"
#include "base/xformat.h"

namespace {

constexpr char kStartStampFormat[] = "%Y-%m-%d_%H_%M_%S__";
constexpr char kLineStampFormat[] = "[%Y-%m-%d %H:%M:%S] ";
constexpr int kLineBufferSize = XLogSystem::kMaxLineLength + 1;

const char* Prefix(XLogSystem::LogLevel level) {
  switch (level) {
    case XLogSystem::kInfo:
      return "Info: ";
    case XLogSystem::kWarning:
      return "WARNING: ";
    case XLogSystem::kError:
      return "ERROR: ";
    default:
      return "Debug: ";
  }
}

XString LocalTime(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  localtime_r(&now, &local);
  char text[64];
  const size_t length = std::strftime(text, sizeof text, format, &local);
  return XString(text, static_cast<int>(length));
}

}  // namespace

XLogSystem::XLogSystem(LogFileMode mode, const XPath& directory, const XString& name)
    : mode_(mode), directory_(directory), name_(name) {
  worker_ = pool_.CreateThread(ThreadRun, this, nullptr, false);
}

XLogSystem::~XLogSystem() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  pool_.ReleaseThread(worker_);
}

void XLogSystem::Log(LogLevel level, const XString& text) {
  std::lock_guard lock(mutex_);
  const XString line = XString(Prefix(level)) + text;
  xprintf("%s\n", line.ToCString());
  if (level > kDebug) {
    queue_.push_back(line);
    wake_.notify_one();
  }
}

XPath XLogSystem::FilePath() {
  std::lock_guard lock(mutex_);
  return path_;
}

void XLogSystem::ThreadRun(void* self, void*) {
  static_cast<XLogSystem*>(self)->Work();
}

void XLogSystem::Work() {
  const XString file_name =
      mode_ == kTimestampedName ? LocalTime(kStartStampFormat) + name_ : name_;
  const XPath path = directory_.Combine(file_name);
  {
    std::lock_guard lock(mutex_);
    path_ = path;
  }
  if (!XDirectory::Exists(directory_)) XDirectory::Create(directory_);
  XFile(path, XFile::kWrite, true).Close();  // the file starts empty

  for (;;) {
    XString entry;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      entry = queue_.front();
      queue_.pop_front();
    }
    char line[kLineBufferSize];
    const int length = xsnprintf(line, sizeof line, "%s%s\n",
                                 LocalTime(kLineStampFormat).ToCString(), entry.ToCString());
    XFile file(path, XFile::kWrite, false);
    if (!file.Vaild()) continue;  // the entry is dropped
    file.Seek(0, XFile::kEnd);
    file.Write(line, length < kLineBufferSize ? length : kLineBufferSize - 1);
  }
}
