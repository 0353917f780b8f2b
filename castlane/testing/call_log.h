#ifndef CASTLANE_TESTING_CALL_LOG_H
#define CASTLANE_TESTING_CALL_LOG_H

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace zephcc::testing {

// Calls in order, shared between a fake and its test (the fake may outlive the test's view of it).
class CallLog {
 public:
  void Add(std::string call) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(call));
  }
  std::vector<std::string> Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }
  bool Has(const std::string& call) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& c : calls_) {
      if (c == call) return true;
    }
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTING_CALL_LOG_H
