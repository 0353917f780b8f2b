#include "testsupport/pulse_sandbox.h"

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace zeph::testing {

std::unique_ptr<PulseSandbox> PulseSandbox::start(const std::string& sink_arguments,
                                                  std::string* why) {
  std::unique_ptr<PulseSandbox> sandbox(new PulseSandbox());
  const std::string root = sandbox->folder_.path().string();
  const std::string socket = root + "/native";
  // The daemon keeps its state, cookie and runtime files in the folder. As root it warns
  // that it is meant for --system, and runs.
  setenv("HOME", root.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("PULSE_RUNTIME_PATH", (root + "/runtime").c_str(), 1);
  setenv("PULSE_STATE_PATH", (root + "/state").c_str(), 1);
  sandbox->server_ = "unix:" + socket;
  setenv("PULSE_SERVER", sandbox->server_.c_str(), 1);

  sandbox->daemon_ = ChildProcess::start(
      {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
       "--use-pid-file=no", "--log-target=stderr", "--log-level=info", "-L", "module-null-sink " + sink_arguments,
       "-L", "module-native-protocol-unix socket=" + socket + " auth-anonymous=1"},
      root + "/pulseaudio.log");
  if (!sandbox->daemon_) {
    if (why) *why = "pulseaudio could not be started";
    return nullptr;
  }
  const bool up = waitUntil(
      [&] {
        return sandbox->daemon_->running() &&
               runProgram({"pactl", "info"}, std::chrono::seconds(5)) == 0;
      },
      std::chrono::seconds(10));
  if (!up) {
    if (why) *why = "pulseaudio did not answer; see " + root + "/pulseaudio.log";
    return nullptr;
  }
  return sandbox;
}

std::string PulseSandbox::log() const {
  std::ifstream in(folder_.path() / "pulseaudio.log");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

PulseSandbox::~PulseSandbox() {
  if (daemon_) daemon_->stop();
}

int PulseSandbox::run(std::vector<std::string> argv) {
  return runProgram(argv, std::chrono::seconds(10));
}

std::optional<ChildProcess> PulseSandbox::startTool(std::vector<std::string> argv) {
  return ChildProcess::start(argv, folder_.path().string() + "/" + argv[0] + ".log");
}

void pointAtNoSoundServer() {
  setenv("PULSE_SERVER", "unix:/nonexistent/vidora-test/native", 1);
}

}  // namespace zeph::testing
