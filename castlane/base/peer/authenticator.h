#ifndef CASTLANE_BASE_PEER_AUTHENTICATOR_H
#define CASTLANE_BASE_PEER_AUTHENTICATOR_H

#include <cstdint>
#include <functional>
#include <string>

namespace base {

// What every peer authenticator shares: the question it puts to a person or a policy at a step
// it cannot decide itself, and the answer it continues with.
class Authenticator {
 public:
  // The question of one authentication step.
  struct UiInfo {
    std::int32_t authType = 0;   // kind of step
    std::int32_t errorCode = 0;  // 0 when the step had no error
    std::string jsonInfo;        // the peer's facts as the authenticator knows them (JSON text)
  };

  // The answer the authenticator continues with.
  struct Result {
    std::int32_t authType = 0;
    std::int32_t errorCode = 0;
    std::string jsonInfo;
  };

  using Completion = std::function<void(Result)>;
  // Asked at each step that needs an outside decision; the answer may come later, on any thread.
  using UiCallback = std::function<void(UiInfo, Completion)>;

  virtual ~Authenticator() = default;

 protected:
  Authenticator() = default;
};

}  // namespace base

#endif  // CASTLANE_BASE_PEER_AUTHENTICATOR_H
