#ifndef CASTLANE_TESTING_LINE_RECORDER_H
#define CASTLANE_TESTING_LINE_RECORDER_H

#include <mutex>
#include <string>
#include <vector>

namespace zephcc::platform {

// A thread-safe list of text lines.
class LineRecorder {
 public:
  void Append(const std::string& line);
  std::vector<std::string> Lines() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_TESTING_LINE_RECORDER_H
