#include "common/crash_dump_writer.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr int kMaxFrames = 64;

// A fixed buffer with number formatting of our own: snprintf is not async-signal-safe.
class LineWriter {
 public:
  explicit LineWriter(int fd) : fd_(fd) {}

  void text(const char* value) {
    while (*value != '\0') put(*value++);
  }
  // At least `width` digits, zero-filled on the left.
  void decimal(std::uint64_t value, int width = 1) {
    char digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0 || count < width);
    while (count > 0) put(digits[--count]);
  }
  void signedDecimal(std::int64_t value) {
    if (value < 0) {
      put('-');
      decimal(static_cast<std::uint64_t>(-(value + 1)) + 1);
    } else {
      decimal(static_cast<std::uint64_t>(value));
    }
  }
  void hex(std::uintptr_t value) {
    static const char kDigits[] = "0123456789abcdef";
    text("0x");
    bool started = false;
    for (int shift = static_cast<int>(sizeof(value) * 8) - 4; shift >= 0; shift -= 4) {
      const unsigned digit = (value >> shift) & 0xF;
      if (digit != 0 || started || shift == 0) {
        put(kDigits[digit]);
        started = true;
      }
    }
  }
  void flush() {
    std::size_t done = 0;
    while (done < used_) {
      const ssize_t written = ::write(fd_, buffer_ + done, used_ - done);
      if (written <= 0) break;
      done += static_cast<std::size_t>(written);
    }
    used_ = 0;
  }

 private:
  void put(char c) {
    if (used_ == sizeof(buffer_)) flush();
    buffer_[used_++] = c;
  }

  int fd_;
  char buffer_[512];
  std::size_t used_ = 0;
};

void copyMaps(int out) {
  const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) return;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(maps, chunk, sizeof(chunk));
    if (got <= 0) break;
    ssize_t done = 0;
    while (done < got) {
      const ssize_t written = ::write(out, chunk + done, static_cast<std::size_t>(got - done));
      if (written <= 0) break;
      done += written;
    }
  }
  ::close(maps);
}

}  // namespace

bool writeCrashDump(const char* path, int signalNumber, const siginfo_t* info) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  LineWriter out(fd);
  out.text("ZephLumiray crash dump 1\nsignal ");
  out.signedDecimal(signalNumber);
  out.text("\ncode ");
  out.signedDecimal(info != nullptr ? info->si_code : 0);
  out.text("\naddress ");
  out.hex(reinterpret_cast<std::uintptr_t>(info != nullptr ? info->si_addr : nullptr));
  out.text("\nthread ");
  out.signedDecimal(static_cast<std::int64_t>(::syscall(SYS_gettid)));
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  out.text("\ntime ");
  out.signedDecimal(now.tv_sec);
  out.text(".");
  out.decimal(static_cast<std::uint64_t>(now.tv_nsec), 9);  // a fraction: 5.000000012
  out.text("\nbacktrace\n");
  void* frames[kMaxFrames];
  const int count = ::backtrace(frames, kMaxFrames);  // loaded in advance at install time
  for (int i = 0; i < count; ++i) {
    out.hex(reinterpret_cast<std::uintptr_t>(frames[i]));
    out.text("\n");
  }
  out.text("maps\n");
  out.flush();
  copyMaps(fd);
  ::close(fd);
  return true;
}
