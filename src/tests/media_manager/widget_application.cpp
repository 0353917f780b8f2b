#include "widget_application.h"

#include <QApplication>

#include <cstdlib>

namespace media_manager_test {

void ensureWidgetApplication() {
  static QApplication* application = nullptr;
  if (application != nullptr) return;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "media_manager_tests";
  static char* argv[] = {name, nullptr};
  application = new QApplication(argc, argv);  // left to the process's end, as Qt needs
}

}  // namespace media_manager_test
