#include "base/system_error.h"

#include <cerrno>
#include <cstring>

namespace base {

SystemError SystemError::last() {
  return SystemError(errno);
}

std::string SystemError::toString(std::int32_t code) {
  // The thread-safe variant; glibc's GNU form returns the text, which may not be the buffer.
  char buffer[256] = {};
  return ::strerror_r(code, buffer, sizeof(buffer));
}

ScopedClearLastErrorBase::ScopedClearLastErrorBase() : saved_error_(errno) {
  errno = 0;
}

ScopedClearLastErrorBase::~ScopedClearLastErrorBase() {
  errno = saved_error_;
}

}  // namespace base
