#ifndef CASTLANE_BASE_LOG_STREAM_H
#define CASTLANE_BASE_LOG_STREAM_H

#include <filesystem>
#include <sstream>
#include <string>

// Declared before the insertion template so that log lines take byte arrays and UTF-16 text.
#include "base/byte_array.h"
#include "base/utf16_ostream.h"

namespace base {

// The text of one log line in the making. Every inserted value is followed by one space;
// a stream with `discard` set ignores every insertion, so disabled statements cost nothing.
class logstream {
 public:
  explicit logstream(bool discard = false) : discard_(discard) {}

  logstream(const logstream&) = delete;
  logstream& operator=(const logstream&) = delete;

  template <typename Value>
  logstream& operator<<(const Value& value) {
    if (!discard_) {
      stream_ << value << ' ';
    }
    return *this;
  }

  // Paths are written quoted, with inner quotes and backslashes escaped.
  logstream& operator<<(const std::filesystem::path& path);

  bool discard() const { return discard_; }

  // The underlying stream, for pieces that must not be followed by a space.
  std::ostringstream& raw() { return stream_; }
  std::string str() const { return stream_.str(); }

 private:
  std::ostringstream stream_;
  bool discard_;
};

// The one discarding stream that serves every disabled log statement.
logstream& discardLogStream();

}  // namespace base

#endif  // CASTLANE_BASE_LOG_STREAM_H
