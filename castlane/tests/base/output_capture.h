#ifndef CASTLANE_TESTS_BASE_OUTPUT_CAPTURE_H
#define CASTLANE_TESTS_BASE_OUTPUT_CAPTURE_H

#include <cstdio>
#include <string>

namespace zephcc::testing {

// Redirects standard output or standard error (the file descriptor, so stdio and direct
// writes alike) into a temporary file until text() or destruction.
class OutputCapture {
 public:
  explicit OutputCapture(std::FILE* stream);
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // Ends the capture (once) and returns everything written meanwhile.
  const std::string& text();

 private:
  void restore();

  std::FILE* stream_;
  int savedFd_ = -1;
  std::FILE* capture_ = nullptr;
  std::string text_;
};

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTS_BASE_OUTPUT_CAPTURE_H
