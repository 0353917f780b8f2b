#include "base/command_line.h"

#include <array>
#include <memory>

#include "base/check.h"
#include "base/string_util.h"
#include "base/utf_string_conversions.h"

namespace base {

CommandLine* CommandLine::current_process_commandline_ = nullptr;

namespace {

constexpr std::array<std::u16string_view, 3> kSwitchPrefixes = {u"--", u"-", u"/"};
constexpr std::u16string_view kSwitchTerminator = u"--";
constexpr char16_t kSwitchValueSeparator = u'=';

std::size_t switchPrefixLength(std::u16string_view text) {
  for (const std::u16string_view prefix : kSwitchPrefixes) {
    if (startsWith(text, prefix)) {
      return prefix.size();
    }
  }
  return 0;
}

// Splits "--name=value" into the switch text with its prefix and the value. A lone prefix
// is no switch, so "-" and "/" stay plain arguments.
bool isSwitch(std::u16string_view text, std::u16string* switchString, std::u16string* value) {
  const std::size_t prefixLength = switchPrefixLength(text);
  if (prefixLength == 0 || prefixLength == text.size()) {
    return false;
  }
  const std::size_t separator = text.find(kSwitchValueSeparator);
  *switchString = std::u16string(text.substr(0, separator));
  *value = separator == std::u16string_view::npos ? std::u16string()
                                                   : std::u16string(text.substr(separator + 1));
  return true;
}

std::u16string pathText(const std::filesystem::path& path) {
  return utf16FromUtf8(path.string());
}

std::filesystem::path pathFromText(std::u16string_view text) {
  return std::filesystem::path(utf8FromUtf16(text));
}

CommandLine::StringVector widenArguments(int argc, const char* const* argv) {
  CommandLine::StringVector arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.push_back(utf16FromLocal8Bit(argv[i] != nullptr ? argv[i] : ""));
  }
  return arguments;
}

CommandLine::StringVector copyArguments(int argc, const char16_t* const* argv) {
  CommandLine::StringVector arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.emplace_back(argv[i] != nullptr ? argv[i] : u"");
  }
  return arguments;
}

}  // namespace

CommandLine::CommandLine(NoProgram) {
  clear();
}

CommandLine::CommandLine(const std::filesystem::path& program) : CommandLine(NO_PROGRAM) {
  setProgram(program);
}

CommandLine::CommandLine(int argc, const char* const* argv)
    : CommandLine(widenArguments(argc, argv)) {}

CommandLine::CommandLine(int argc, const char16_t* const* argv)
    : CommandLine(copyArguments(argc, argv)) {}

CommandLine::CommandLine(const StringVector& argv) {
  initFromArgv(argv);
}

bool CommandLine::init(int argc, const char* const* argv) {
  if (current_process_commandline_ != nullptr) {
    return false;
  }
  current_process_commandline_ = new CommandLine(NO_PROGRAM);
  current_process_commandline_->initFromArgv(argc, argv);
  return true;
}

void CommandLine::reset() {
  CHECK(current_process_commandline_);
  delete current_process_commandline_;
  current_process_commandline_ = nullptr;
}

CommandLine* CommandLine::forCurrentProcess() {
  CHECK(current_process_commandline_);
  return current_process_commandline_;
}

bool CommandLine::isInitializedForCurrentProcess() {
  return current_process_commandline_ != nullptr;
}

void CommandLine::initFromArgv(int argc, const char* const* argv) {
  initFromArgv(widenArguments(argc, argv));
}

void CommandLine::initFromArgv(int argc, const char16_t* const* argv) {
  initFromArgv(copyArguments(argc, argv));
}

void CommandLine::initFromArgv(const StringVector& argv) {
  clear();
  setProgram(argv.empty() ? std::filesystem::path() : pathFromText(argv.front()));
  bool parseSwitches = true;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    std::u16string arg;
    trimWhitespace(argv[i], TRIM_ALL, &arg);
    std::u16string switchString;
    std::u16string value;
    parseSwitches = parseSwitches && arg != kSwitchTerminator;
    if (parseSwitches && isSwitch(arg, &switchString, &value)) {
      appendSwitch(switchString, value);
    } else {
      appendArg(arg);
    }
  }
}

void CommandLine::setProgram(const std::filesystem::path& program) {
  trimWhitespace(pathText(program), TRIM_ALL, &argv_.front());
}

std::filesystem::path CommandLine::program() const {
  return pathFromText(argv_.front());
}

bool CommandLine::hasSwitch(StringViewType switch_string) const {
  CHECK(toLower(switch_string) == switch_string);
  return switches_.find(switch_string) != switches_.end();
}

const CommandLine::StringType& CommandLine::switchValue(StringViewType switch_string) const {
  static const StringType kEmpty;
  CHECK(toLower(switch_string) == switch_string);
  const auto found = switches_.find(switch_string);
  return found == switches_.end() ? kEmpty : found->second;
}

std::filesystem::path CommandLine::switchValuePath(StringViewType switch_string) const {
  return pathFromText(switchValue(switch_string));
}

void CommandLine::appendSwitch(const StringType& switchString, const StringType& value) {
  const StringType lowered = toLower(switchString);
  const std::size_t prefixLength = switchPrefixLength(lowered);
  switches_.insert_or_assign(lowered.substr(prefixLength), value);

  StringType entry = prefixLength == 0 ? StringType(kSwitchPrefixes[0]) + lowered : lowered;
  if (!value.empty()) {
    entry += kSwitchValueSeparator;
    entry += value;
  }
  // Switches stand before the plain arguments, in the order they were added.
  argv_.insert(argv_.begin() + static_cast<std::ptrdiff_t>(begin_args_), std::move(entry));
  ++begin_args_;
}

void CommandLine::appendSwitchPath(const StringType& switchString,
                                   const std::filesystem::path& path) {
  appendSwitch(switchString, pathText(path));
}

void CommandLine::removeSwitch(StringViewType switch_string) {
  CHECK(toLowerASCII(switch_string) == switch_string);
  const auto found = switches_.find(switch_string);
  if (found != switches_.end()) {
    switches_.erase(found);
  }
}

CommandLine::StringVector CommandLine::args() const {
  StringVector arguments(argv_.begin() + static_cast<std::ptrdiff_t>(begin_args_), argv_.end());
  for (auto it = arguments.begin(); it != arguments.end(); ++it) {
    if (*it == kSwitchTerminator) {
      arguments.erase(it);
      break;
    }
  }
  return arguments;
}

void CommandLine::appendArg(const StringType& arg) {
  argv_.push_back(arg);
}

void CommandLine::appendArgPath(const std::filesystem::path& path) {
  appendArg(pathText(path));
}

CommandLine::StringType CommandLine::commandLineStringInternal(bool quotePlaceholders) const {
  StringType text = argv_.front();
  const StringType arguments = argumentsStringInternal(quotePlaceholders);
  if (!arguments.empty()) {
    text += u' ';
    text += arguments;
  }
  return text;
}

CommandLine::StringType CommandLine::argumentsStringInternal(bool /*quotePlaceholders*/) const {
  StringType text;
  bool parseSwitches = true;
  for (std::size_t i = 1; i < argv_.size(); ++i) {
    const StringType& arg = argv_[i];
    if (i > 1) {
      text += u' ';
    }
    StringType switchString;
    StringType value;
    parseSwitches = parseSwitches && arg != kSwitchTerminator;
    if (parseSwitches && isSwitch(arg, &switchString, &value)) {
      text += switchString;
      if (!value.empty()) {
        text += kSwitchValueSeparator;
        text += value;
      }
    } else {
      text += arg;
    }
  }
  return text;
}

void CommandLine::clear() {
  argv_.assign(1, StringType());
  switches_.clear();
  begin_args_ = 1;
}

}  // namespace base
