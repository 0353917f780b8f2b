#ifndef CASTLANE_BASE_SYSTEM_ERROR_H
#define CASTLANE_BASE_SYSTEM_ERROR_H

#include <cstdint>
#include <string>

namespace base {

// One error number of the operating system (an errno value) with its text.
class SystemError {
 public:
  explicit SystemError(std::int32_t code) : code_(code) {}

  // The calling thread's current error number.
  static SystemError last();
  static std::string toString(std::int32_t code);

  std::int32_t code() const { return code_; }
  std::string toString() const { return toString(code_); }

 private:
  std::int32_t code_;
};

// Keeps the calling thread's error number as it was, whatever happens in between.
class ScopedClearLastErrorBase {
 public:
  ScopedClearLastErrorBase();
  ~ScopedClearLastErrorBase();

  ScopedClearLastErrorBase(const ScopedClearLastErrorBase&) = delete;
  ScopedClearLastErrorBase& operator=(const ScopedClearLastErrorBase&) = delete;

 private:
  std::int32_t saved_error_;
};

}  // namespace base

#endif  // CASTLANE_BASE_SYSTEM_ERROR_H
