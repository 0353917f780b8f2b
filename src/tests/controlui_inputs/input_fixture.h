// Events and waits shared by the second control family's tests.
#pragma once

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include "testsupport/deadline.h"

namespace controlui_test {

inline void sendEnter(QWidget &widget, QPoint at = {2, 2}) {
  QEnterEvent enter(at, widget.mapTo(widget.window(), at), widget.mapToGlobal(at));
  QApplication::sendEvent(&widget, &enter);
}

inline void sendLeave(QWidget &widget) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&widget, &leave);
}

// How long a wait for an animation step may take before the test counts as hung.
inline int hangGuardMs(int nominalMs) {
  return static_cast<int>(zeph::testing::allowed(std::chrono::milliseconds(nominalMs)).count());
}

}  // namespace controlui_test
