// Picture fixtures made at run time with ImageMagick's convert.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "input_fixture.h"

namespace controlui_test {

// Runs `convert` with `arguments`; false when it is missing or fails.
inline bool convert(const QStringList &arguments) {
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) return false;
  QProcess process;
  process.start(QStringLiteral("convert"), arguments);
  return process.waitForFinished(hangGuardMs(30000)) &&
         process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace controlui_test
