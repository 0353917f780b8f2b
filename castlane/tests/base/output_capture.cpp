#include "output_capture.h"

#include <unistd.h>

namespace zephcc::testing {

OutputCapture::OutputCapture(std::FILE* stream) : stream_(stream) {
  std::fflush(stream_);
  capture_ = std::tmpfile();
  savedFd_ = ::dup(::fileno(stream_));
  ::dup2(::fileno(capture_), ::fileno(stream_));
}

OutputCapture::~OutputCapture() {
  restore();
}

const std::string& OutputCapture::text() {
  restore();
  return text_;
}

void OutputCapture::restore() {
  if (savedFd_ < 0) {
    return;
  }
  std::fflush(stream_);
  ::dup2(savedFd_, ::fileno(stream_));
  ::close(savedFd_);
  savedFd_ = -1;

  std::rewind(capture_);
  char buffer[4096];
  std::size_t length;
  while ((length = std::fread(buffer, 1, sizeof(buffer), capture_)) > 0) {
    text_.append(buffer, length);
  }
  std::fclose(capture_);
  capture_ = nullptr;
}

}  // namespace zephcc::testing
