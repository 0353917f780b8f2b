// Takes the display-awake inhibition and returns from main; the process's sleep manager
// must hand the cookie back on the way out. Exit status 0 when the inhibition was taken.
#include <QCoreApplication>

#include "common/os_sleep_manager.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  return OsSleepManager::getInstance().preventSleep("Application requires screen on") ? 0 : 1;
}
