#ifndef VIDORA_TESTS_AUDIO_PULSE_SANDBOX_H
#define VIDORA_TESTS_AUDIO_PULSE_SANDBOX_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"

namespace vidora::testing {

// A PulseAudio server of the test's own: a null sink, the native protocol on a socket in a
// temporary folder, no other modules. The test process's PULSE_SERVER points at it, so the
// library (and pactl/parec started by the test) talk to it and nothing else. Stopped (and
// the folder removed) with the object.
class PulseSandbox {
 public:
  static std::unique_ptr<PulseSandbox> start(const std::string& sink_arguments, std::string* why);
  ~PulseSandbox();

  const std::string& server() const { return server_; }
  // The daemon's log so far and the folder it runs in (for failure messages).
  std::string log() const;
  // Runs a pulse utility (pactl, parec, ...) against the sandbox; its exit status.
  int run(std::vector<std::string> argv);
  // Starts one that keeps running (parec), writing its own output where its arguments say.
  std::optional<zeph::testing::ChildProcess> startTool(std::vector<std::string> argv);

 private:
  PulseSandbox() = default;
  zeph::testing::TemporaryFolder folder_;
  std::string server_;
  std::optional<zeph::testing::ChildProcess> daemon_;
};

// Points the library at a server that does not exist, so no sound server answers.
void pointAtNoSoundServer();

}  // namespace vidora::testing

#endif  // VIDORA_TESTS_AUDIO_PULSE_SANDBOX_H
