#ifndef CASTLANE_TESTS_BASE_RUNTIME_LOOP_RUNNER_H
#define CASTLANE_TESTS_BASE_RUNTIME_LOOP_RUNNER_H

#include <chrono>

#include "base/message_loop.h"
#include "testsupport/deadline.h"

namespace zephcc::testing {

// Runs `loop` on the calling thread until something quits it; a hang guard quits it after
// `limit` and reports false.
inline bool runUntilQuit(base::MessageLoop& loop,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  bool timedOut = false;
  loop.postDelayedTask(
      [&] {
        timedOut = true;
        loop.quit();
      },
      zeph::testing::allowed(limit));
  loop.run();
  return !timedOut;
}

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTS_BASE_RUNTIME_LOOP_RUNNER_H
