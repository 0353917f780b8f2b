#include "command_output.h"

#include <fstream>

#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"

namespace zephcc::testing {

std::optional<std::vector<std::string>> commandOutput(const std::vector<std::string>& argv) {
  zeph::testing::TemporaryFolder folder;
  const std::string outputPath = (folder.path() / "output").string();
  auto child = zeph::testing::ChildProcess::start(argv, outputPath);
  if (!child) return std::nullopt;
  const std::optional<int> status = child->waitForExit(std::chrono::seconds(30));
  if (!status || *status != 0) return std::nullopt;
  std::ifstream in(outputPath);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::optional<std::vector<std::string>> runPython(const std::string& script,
                                                  const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"python3", "-c", script};
  argv.insert(argv.end(), args.begin(), args.end());
  const auto lines = commandOutput(argv);
  if (!lines) return std::nullopt;
  // Only the lines the script marks as results: warnings may share the output.
  std::vector<std::string> results;
  for (const std::string& line : *lines) {
    if (line.rfind("= ", 0) == 0) results.push_back(line.substr(2));
  }
  return results;
}

}  // namespace zephcc::testing
