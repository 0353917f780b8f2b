#include "testing/line_recorder.h"

namespace zephcc::platform {

void LineRecorder::Append(const std::string& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

std::vector<std::string> LineRecorder::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void LineRecorder::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace zephcc::platform
