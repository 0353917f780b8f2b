#include "base/log_stream.h"

#include "base/log_line_parts.h"

namespace base {

logstream& logstream::operator<<(const std::filesystem::path& path) {
  if (!discard_) {
    stream_ << quotedPath(path) << ' ';
  }
  return *this;
}

logstream& discardLogStream() {
  // Written by many threads at once, so it must never touch its buffer.
  static logstream stream(/*discard=*/true);
  return stream;
}

}  // namespace base
