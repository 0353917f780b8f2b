#ifndef ZEPH_TESTS_ROUTE_ADAPTERS_TEST_ENVIRONMENT_H
#define ZEPH_TESTS_ROUTE_ADAPTERS_TEST_ENVIRONMENT_H

#include "mgr/wired_cast_screen_maneger.h"

namespace route_test {

// The manager's surroundings for a test: a fixed name, no sleep prevention, casting allowed,
// clarity level 2 and frame-rate level 1 for every device, no message boxes.
inline WiredCastScreenManeger::Environment testEnvironment(const QString& computerName) {
  WiredCastScreenManeger::Environment environment;
  environment.computerName = [computerName] { return computerName; };
  environment.preventSleepSetting = [] { return false; };
  environment.castingAllowed = [] { return true; };
  environment.deviceClarityLevel = [](const QString&) { return 2; };
  environment.deviceFpsLevel = [](const QString&) { return 1; };
  return environment;
}

}  // namespace route_test

#endif  // ZEPH_TESTS_ROUTE_ADAPTERS_TEST_ENVIRONMENT_H
