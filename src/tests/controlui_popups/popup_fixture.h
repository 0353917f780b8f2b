// Helpers shared by the popup control tests: the application style sheet installed as the
// program installs it, and a way to act on a box that a blocking call has put up.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "testsupport/deadline.h"

namespace popups_test {

// The program's start-up installs ":/qss/res/qss/default.css" as the application style sheet.
inline bool installApplicationStyleSheet() {
  QFile css(QStringLiteral(":/qss/res/qss/default.css"));
  if (!css.open(QIODevice::ReadOnly)) return false;
  qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
  return true;
}

// The first visible top-level widget of type T, or null.
template <typename T>
T *visibleTopLevel() {
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    if (auto *typed = qobject_cast<T *>(widget); typed != nullptr && typed->isVisible()) {
      return typed;
    }
  }
  return nullptr;
}

// Once a visible T appears (polled from the event loop a blocking call runs), runs `act` on it.
// Gives up after a bounded wait, so a box that never appears cannot hang the test.
template <typename T>
void whenShown(std::function<void(T *)> act) {
  const auto deadline = std::make_shared<QDeadlineTimer>(
      zeph::testing::allowed(std::chrono::milliseconds(10000)).count());
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act, deadline, poll] {
    if (T *widget = visibleTopLevel<T>(); widget != nullptr) {
      act(widget);
      return;
    }
    if (!deadline->hasExpired()) QTimer::singleShot(5, *poll);
  };
  QTimer::singleShot(0, *poll);
}

}  // namespace popups_test
