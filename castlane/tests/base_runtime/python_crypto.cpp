#include "python_crypto.h"

#include <fstream>
#include <sstream>

#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"

namespace castlane::testing {

std::optional<std::vector<std::string>> runPython(const std::string& script,
                                                  const std::vector<std::string>& args) {
  zeph::testing::TemporaryFolder folder;
  const std::string outputPath = (folder.path() / "python.out").string();
  std::vector<std::string> argv = {"python3", "-c", script};
  argv.insert(argv.end(), args.begin(), args.end());
  auto child = zeph::testing::ChildProcess::start(argv, outputPath);
  if (!child) return std::nullopt;
  const std::optional<int> status = child->waitForExit(std::chrono::seconds(30));
  if (!status || *status != 0) return std::nullopt;
  std::ifstream in(outputPath);
  std::vector<std::string> lines;
  // Only the lines the script marks as results: warnings may share the file.
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("= ", 0) == 0) lines.push_back(line.substr(2));
  }
  return lines;
}

}  // namespace castlane::testing
