// Installs the crash handler the way the program does, then crashes on a null write.
// Usage: crash_probe <dump folder> <application folder> <connection code or "-">
#include <QString>

#include <cstdio>
#include <cstring>

#include "common/breakpad_handler.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: crash_probe <dump folder> <application folder> <code|->\n");
    return 2;
  }
  const QString applicationFolder = QString::fromLocal8Bit(argv[2]);
  BreakpadHandler::SetupBreakPadAtProcessStart(QString::fromLocal8Bit(argv[1]), applicationFolder,
                                               applicationFolder + QStringLiteral("/crash_probe"));
  if (std::strcmp(argv[3], "-") != 0) setNativeDeviceConnectionCode(QString::fromLocal8Bit(argv[3]));
  volatile int* nowhere = nullptr;
  *nowhere = 1;
  return 0;
}
