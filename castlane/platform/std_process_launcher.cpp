#include "platform/std_process_launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

namespace zephcc::platform {

namespace {

constexpr const char kEmptyExecutable[] = "process executable is empty";
constexpr int kCannotStartExitCode = 127;
constexpr std::size_t kReadChunkBytes = 4096;
constexpr int kPollIntervalMs = 10;

// strerrordesc_np returns a static text without touching locales or the heap, so the
// forked child may use it before exec.
const char* ErrorText(int error_number) {
  const char* text = strerrordesc_np(error_number);
  return text != nullptr ? text : "unknown error";
}

std::string FailureMessage(const char* prefix, int error_number) {
  return std::string(prefix) + ErrorText(error_number);
}

// Child side, between fork and exec: only async-signal-safe calls from here on.
void WriteAll(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, text, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

[[noreturn]] void ChildFail(int fd, const char* step, int error_number) {
  const char* text = ErrorText(error_number);
  WriteAll(fd, step, std::strlen(step));
  WriteAll(fd, " failed: ", 9);
  WriteAll(fd, text, std::strlen(text));
  WriteAll(fd, "\n", 1);
  _exit(kCannotStartExitCode);
}

[[noreturn]] void ChildFailWithNumber(int fd, int error_number) {
  WriteAll(fd, reinterpret_cast<const char*>(&error_number), sizeof(error_number));
  _exit(kCannotStartExitCode);
}

// The argument vector is built before fork, because the child may not allocate.
class ArgumentVector {
 public:
  explicit ArgumentVector(const ProcessRequest& request) {
    strings_.reserve(request.arguments.size() + 1);
    strings_.push_back(request.executable);
    strings_.insert(strings_.end(), request.arguments.begin(), request.arguments.end());
    pointers_.reserve(strings_.size() + 1);
    for (std::string& text : strings_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
  }
  char* const* get() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

void CloseFd(int& fd) {
  if (fd >= 0) {
    close(fd);
    fd = -1;
  }
}

// What both ways of starting a program share: the checked request, the argument vector
// built before fork, and the pipe whose write end the child reports on.
struct ForkedChild {
  std::optional<ArgumentVector> argv;
  const char* working_directory = nullptr;
  int read_fd = -1;
  int write_fd = -1;
  pid_t pid = -1;
};

// Checks the request, opens the pipe and forks. Returns false with |result| filled when
// no child was started; otherwise returns in both processes, the child seeing pid 0.
bool ForkChild(const ProcessRequest& request, ForkedChild& child, ProcessResult& result) {
  if (request.executable.empty()) {
    result.result = ZEPHCC_RESULT_INVALID_ARGUMENT;
    result.message = kEmptyExecutable;
    return false;
  }
  child.argv.emplace(request);
  child.working_directory =
      request.working_directory.empty() ? nullptr : request.working_directory.c_str();

  // Close-on-exec on both ends, so programs started concurrently by other threads never
  // inherit them.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    result.result = ZEPHCC_RESULT_IO_ERROR;
    result.message = FailureMessage("pipe failed: ", errno);
    return false;
  }
  child.read_fd = fds[0];
  child.write_fd = fds[1];

  child.pid = fork();
  if (child.pid < 0) {
    result.result = ZEPHCC_RESULT_IO_ERROR;
    result.message = FailureMessage("fork failed: ", errno);
    CloseFd(child.read_fd);
    CloseFd(child.write_fd);
    return false;
  }
  return true;
}

// Appends whatever the pipe holds now. Returns false once the pipe reached its end.
bool DrainPipe(int fd, std::string& output) {
  char buffer[kReadChunkBytes];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof(buffer));
    if (count > 0) {
      output.append(buffer, static_cast<std::size_t>(count));
      continue;
    }
    if (count == 0) return false;
    if (errno == EINTR) continue;
    return true;  // nothing available now, or an error the next poll reports again
  }
}

std::int32_t DecodeWaitStatus(int status) {
  if ((status & 0x7f) == 0x7f) return 1;  // stopped, not ended
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

std::int64_t ElapsedMs(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

}  // namespace

ProcessResult StdProcessLauncher::Run(const ProcessRequest& request) {
  ProcessResult result;
  ForkedChild child;
  if (!ForkChild(request, child, result)) return result;
  auto& [argv, working_directory, read_fd, write_fd, pid] = child;
  // The child's standard streams are the pipe's write end; dup2 clears close-on-exec
  // on them only.
  if (pid == 0) {
    close(read_fd);
    setpgid(0, 0);
    if (working_directory != nullptr && chdir(working_directory) != 0) {
      ChildFail(write_fd, "chdir", errno);
    }
    if (dup2(write_fd, STDOUT_FILENO) < 0 || dup2(write_fd, STDERR_FILENO) < 0) {
      ChildFail(write_fd, "dup2", errno);
    }
    close(write_fd);
    execvp(argv->get()[0], argv->get());
    ChildFail(STDERR_FILENO, "execvp", errno);
  }

  CloseFd(write_fd);
  setpgid(pid, pid);  // whichever side runs first, the group exists before a kill
  const int flags = fcntl(read_fd, F_GETFL);
  if (flags >= 0) fcntl(read_fd, F_SETFL, flags | O_NONBLOCK);
  const auto start = std::chrono::steady_clock::now();

  bool exited = false;
  bool pipe_open = true;
  int status = 0;
  for (;;) {
    if (pipe_open) pipe_open = DrainPipe(read_fd, result.output);
    const pid_t waited = waitpid(pid, &status, WNOHANG);
    if (waited == pid) {
      exited = true;
      break;
    }
    if (waited < 0 && errno != EINTR) {
      result.message = FailureMessage("waitpid failed: ", errno);
      break;
    }
    if (request.timeout_ms != 0 && ElapsedMs(start) >= request.timeout_ms) {
      kill(-pid, SIGKILL);
      pid_t reaped;
      do {
        reaped = waitpid(pid, &status, 0);
      } while (reaped < 0 && errno == EINTR);
      if (reaped != pid) result.message = FailureMessage("waitpid after timeout failed: ", errno);
      result.timed_out = true;
      exited = true;
      break;
    }
    // Once the pipe has ended, poll() would report it at once forever; then only wait.
    pollfd readable{read_fd, POLLIN, 0};
    poll(pipe_open ? &readable : nullptr, pipe_open ? 1 : 0, kPollIntervalMs);
  }
  DrainPipe(read_fd, result.output);
  CloseFd(read_fd);

  if (exited) result.exit_code = DecodeWaitStatus(status);
  if (result.timed_out) {
    result.result = ZEPHCC_RESULT_TIMEOUT;
  } else if (!exited) {
    result.result = ZEPHCC_RESULT_IO_ERROR;
  } else {
    result.result = result.exit_code == 0 ? ZEPHCC_RESULT_OK : ZEPHCC_RESULT_IO_ERROR;
  }
  return result;
}

ProcessResult StdProcessLauncher::StartDetached(const ProcessRequest& request) {
  ProcessResult result;
  ForkedChild child;
  if (!ForkChild(request, child, result)) return result;
  auto& [argv, working_directory, read_fd, write_fd, pid] = child;
  // The write end closes itself when exec succeeds, so an empty read means "started".
  if (pid == 0) {
    close(read_fd);
    if (setsid() < 0) ChildFailWithNumber(write_fd, errno);
    const pid_t grandchild = fork();
    if (grandchild < 0) ChildFailWithNumber(write_fd, errno);
    if (grandchild > 0) _exit(0);
    if (working_directory != nullptr && chdir(working_directory) != 0) {
      ChildFailWithNumber(write_fd, errno);
    }
    const int null_fd = open("/dev/null", O_RDWR);
    if (null_fd >= 0) {
      dup2(null_fd, STDIN_FILENO);
      dup2(null_fd, STDOUT_FILENO);
      dup2(null_fd, STDERR_FILENO);
      if (null_fd > STDERR_FILENO) close(null_fd);
    }
    execvp(argv->get()[0], argv->get());
    ChildFailWithNumber(write_fd, errno);
  }

  CloseFd(write_fd);
  int wait_error = 0;
  pid_t waited;
  do {
    waited = waitpid(pid, nullptr, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != pid) wait_error = waited < 0 ? errno : ECHILD;

  int child_error = 0;
  ssize_t count;
  do {
    count = read(read_fd, &child_error, sizeof(child_error));
  } while (count < 0 && errno == EINTR);
  CloseFd(read_fd);

  if (count > 0) {
    result.result = ZEPHCC_RESULT_IO_ERROR;
    result.message = FailureMessage("execvp failed: ", child_error);
  } else if (wait_error != 0) {
    result.result = ZEPHCC_RESULT_IO_ERROR;
    result.message = FailureMessage("waitpid failed: ", wait_error);
  } else {
    result.result = ZEPHCC_RESULT_OK;
  }
  return result;
}

}  // namespace zephcc::platform
