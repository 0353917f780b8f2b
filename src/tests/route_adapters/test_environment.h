#ifndef ZEPH_TESTS_ROUTE_ADAPTERS_TEST_ENVIRONMENT_H
#define ZEPH_TESTS_ROUTE_ADAPTERS_TEST_ENVIRONMENT_H

#include <gtest/gtest.h>

#include <QStringList>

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

// Records the manager's session signals as "state N", "error N" and "finished"; an error must
// carry its code's text.
inline void recordSessionSignals(WiredCastScreenManeger& manager, QStringList* seen) {
  QObject::connect(&manager, &WiredCastScreenManeger::signalSessionStateChanged,
                   [seen](const CastScreen::TargetDevice&, int state) { seen->append(QStringLiteral("state %1").arg(state)); });
  QObject::connect(&manager, &WiredCastScreenManeger::signalErrorOccurred,
                   [seen, &manager](const CastScreen::TargetDevice&, int code, const QString& text) {
                     seen->append(QStringLiteral("error %1").arg(code));
                     EXPECT_EQ(text, manager.errorToString(code));
                   });
  QObject::connect(&manager, &WiredCastScreenManeger::signalSessionFinished,
                   [seen](const CastScreen::TargetDevice&) { seen->append(QStringLiteral("finished")); });
}

}  // namespace route_test

#endif  // ZEPH_TESTS_ROUTE_ADAPTERS_TEST_ENVIRONMENT_H
