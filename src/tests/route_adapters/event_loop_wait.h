#ifndef ZEPH_TESTS_ROUTE_ADAPTERS_EVENT_LOOP_WAIT_H
#define ZEPH_TESTS_ROUTE_ADAPTERS_EVENT_LOOP_WAIT_H

#include <QCoreApplication>

#include <chrono>

#include "testsupport/deadline.h"

namespace route_test {

// Runs the event loop until `condition` holds; false when the hang guard runs out first.
template <typename Condition>
bool spinUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + zeph::testing::allowed(limit);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace route_test

#endif  // ZEPH_TESTS_ROUTE_ADAPTERS_EVENT_LOOP_WAIT_H
