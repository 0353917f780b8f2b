// How long tests wait for something that should happen.
#ifndef ZEPH_TESTSUPPORT_DEADLINE_H
#define ZEPH_TESTSUPPORT_DEADLINE_H

#include <chrono>

namespace zeph::testing {

// Sanitizer builds run several times slower; deadlines only guard against hangs, so
// they stretch there instead of failing a slow but correct run.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
inline constexpr int kDeadlineScale = 4;
#else
inline constexpr int kDeadlineScale = 1;
#endif

// The time a test allows for what normally takes well under `nominal`.
constexpr std::chrono::milliseconds allowed(std::chrono::milliseconds nominal) {
  return nominal * kDeadlineScale;
}

}  // namespace zeph::testing

#endif  // ZEPH_TESTSUPPORT_DEADLINE_H
