#ifndef CASTLANE_BASE_COMMAND_LINE_H
#define CASTLANE_BASE_COMMAND_LINE_H

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// A command line split into the program, switches ("--name=value", "-name", "/name") and
// plain arguments. Switch names are kept lower-cased and without prefix; the last
// occurrence of a switch gives its value. Recognition of switches ends at "--".
//
// The rebuilt texts (commandLineStringInternal, argumentsStringInternal) are for logs only:
// nothing in them is quoted, and a removed switch still shows, so they must never be handed
// to a shell or used to start a process.
class CommandLine {
 public:
  using StringType = std::u16string;
  using StringViewType = std::u16string_view;
  using StringVector = std::vector<StringType>;
  using SwitchMap = std::map<StringType, StringType, std::less<>>;

  enum NoProgram { NO_PROGRAM };

  explicit CommandLine(NoProgram);
  explicit CommandLine(const std::filesystem::path& program);
  // Narrow arguments are UTF-8; one that is not becomes an empty text.
  CommandLine(int argc, const char* const* argv);
  CommandLine(int argc, const char16_t* const* argv);
  explicit CommandLine(const StringVector& argv);

  CommandLine(CommandLine&& other) noexcept = default;
  CommandLine& operator=(CommandLine&& other) noexcept = default;
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // The process-wide command line, set once at start-up and only read afterwards.
  static bool init(int argc, const char* const* argv);
  static void reset();
  static CommandLine* forCurrentProcess();
  static bool isInitializedForCurrentProcess();

  // Replaces the whole content with the parsed arguments; the first one is the program.
  void initFromArgv(int argc, const char* const* argv);
  void initFromArgv(int argc, const char16_t* const* argv);
  void initFromArgv(const StringVector& argv);

  void setProgram(const std::filesystem::path& program);
  std::filesystem::path program() const;

  bool isEmpty() const { return argv_.size() == 1 && switches_.empty(); }

  // Look-ups take the lower-case name without prefix.
  bool hasSwitch(StringViewType switch_string) const;
  const StringType& switchValue(StringViewType switch_string) const;
  std::filesystem::path switchValuePath(StringViewType switch_string) const;

  void appendSwitch(const StringType& switchString, const StringType& value = {});
  void appendSwitchPath(const StringType& switchString, const std::filesystem::path& path);
  // Forgets the value; the switch stays in the argument list and in the rebuilt texts.
  void removeSwitch(StringViewType switch_string);

  StringVector args() const;
  void appendArg(const StringType& arg);
  void appendArgPath(const std::filesystem::path& path);

  const StringVector& argv() const { return argv_; }
  const SwitchMap& switches() const { return switches_; }

  StringType commandLineStringInternal(bool quotePlaceholders = false) const;
  StringType argumentsStringInternal(bool quotePlaceholders = false) const;

 private:
  void clear();

  StringVector argv_;
  SwitchMap switches_;
  std::size_t begin_args_ = 1;

  static CommandLine* current_process_commandline_;
};

}  // namespace base

#endif  // CASTLANE_BASE_COMMAND_LINE_H
