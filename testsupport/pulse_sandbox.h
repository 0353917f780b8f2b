#ifndef ZEPH_TESTSUPPORT_PULSE_SANDBOX_H
#define ZEPH_TESTSUPPORT_PULSE_SANDBOX_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"

namespace zeph::testing {

// A PulseAudio server of the test's own: a null sink, the native protocol on a socket in a
// temporary folder, no other modules. The test process's PULSE_SERVER points at it, so the
// library (and pactl/parec started by the test) talk to it and nothing else. Stopped (and
// the folder removed) with the object. start() sets HOME, XDG_* and PULSE_* of this process
// to the folder: fine where CTest runs each test in a process of its own.
class PulseSandbox {
 public:
  static std::unique_ptr<PulseSandbox> start(const std::string& sink_arguments, std::string* why);
  ~PulseSandbox();

  const std::string& server() const { return server_; }
  // The daemon's log so far (for failure messages).
  std::string log() const;
  // Runs a pulse utility (pactl, parec, ...) against the sandbox; its exit status.
  int run(std::vector<std::string> argv);
  // Starts one that keeps running (parec), writing its own output where its arguments say.
  std::optional<ChildProcess> startTool(std::vector<std::string> argv);

 private:
  PulseSandbox() = default;
  TemporaryFolder folder_;
  std::string server_;
  std::optional<ChildProcess> daemon_;
};

// Points this process's PulseAudio clients at a server that does not exist, so no sound
// server answers.
void pointAtNoSoundServer();

}  // namespace zeph::testing

#endif  // ZEPH_TESTSUPPORT_PULSE_SANDBOX_H
