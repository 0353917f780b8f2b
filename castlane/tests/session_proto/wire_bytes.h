#ifndef CASTLANE_TESTS_SESSION_PROTO_WIRE_BYTES_H
#define CASTLANE_TESTS_SESSION_PROTO_WIRE_BYTES_H

#include <google/protobuf/stubs/logging.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace session_proto_test {

// Bytes from hex digit pairs; spaces between pairs are for reading only.
inline std::string Bytes(std::string_view hex) {
  std::string bytes;
  std::string pair;
  for (char c : hex) {
    if (c == ' ') continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) throw std::invalid_argument("not hex");
    pair += c;
    if (pair.size() == 2) {
      bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
      pair.clear();
    }
  }
  if (!pair.empty()) throw std::invalid_argument("odd hex digit count");
  return bytes;
}

// Lower-case hex digit pairs separated by spaces, as the fixtures are written.
inline std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    if (!hex.empty()) hex += ' ';
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0xf];
  }
  return hex;
}

// Collects what the message runtime logs while it lives; the runtime's handler is one global.
class RuntimeLogCapture {
 public:
  RuntimeLogCapture() : previous_(google::protobuf::SetLogHandler(&Collect)) { Lines().clear(); }
  ~RuntimeLogCapture() { google::protobuf::SetLogHandler(previous_); }
  RuntimeLogCapture(const RuntimeLogCapture&) = delete;
  RuntimeLogCapture& operator=(const RuntimeLogCapture&) = delete;

  const std::vector<std::string>& lines() const { return Lines(); }
  void clear() { Lines().clear(); }
  std::string joined() const {
    std::string all;
    for (const std::string& line : Lines()) all += line + '\n';
    return all;
  }

 private:
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  static void Collect(google::protobuf::LogLevel, const char*, int, const std::string& message) {
    Lines().push_back(message);
  }

  google::protobuf::LogHandler* previous_;
};

}  // namespace session_proto_test

#endif  // CASTLANE_TESTS_SESSION_PROTO_WIRE_BYTES_H
