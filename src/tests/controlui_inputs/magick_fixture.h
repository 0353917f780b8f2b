// Picture fixtures made at run time with ImageMagick's convert.
#pragma once

#include <QStandardPaths>
#include <QStringList>

#include <string>
#include <vector>

#include "input_fixture.h"
#include "testsupport/child_process.h"

namespace controlui_test {

// Runs `convert` with `arguments`; false when it is missing or fails. Started through
// posix_spawn, which ThreadSanitizer allows in a process that already runs threads.
inline bool convert(const QStringList &arguments) {
  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) return false;
  std::vector<std::string> argv{"convert"};
  for (const QString &argument : arguments) argv.push_back(argument.toStdString());
  return zeph::testing::runProgram(argv, zeph::testing::allowed(std::chrono::seconds(30))) == 0;
}

}  // namespace controlui_test
