#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/utf_string_conversions.h"
#include "output_capture.h"

namespace {

using base::CommandLine;
using zephcc::testing::OutputCapture;
using Texts = std::vector<std::u16string>;

CommandLine parse(std::initializer_list<const char*> arguments) {
  std::vector<const char*> argv(arguments);
  return CommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, SplitsProgramSwitchesAndArguments) {
  const CommandLine line =
      parse({"prog", "--Foo=Bar", "-x", "/tmp/file", "a", "--", "--y", "b"});
  EXPECT_EQ(line.program(), "prog");
  const CommandLine::SwitchMap expectedSwitches = {{u"foo", u"Bar"}, {u"x", u""}, {u"tmp/file", u""}};
  EXPECT_EQ(line.switches(), expectedSwitches);
  EXPECT_EQ(line.argv(), (Texts{u"prog", u"--foo=Bar", u"-x", u"/tmp/file", u"a", u"--", u"--y", u"b"}));
  EXPECT_EQ(line.args(), (Texts{u"a", u"--y", u"b"}));
  EXPECT_EQ(line.switchValue(u"foo"), u"Bar");
  EXPECT_FALSE(line.isEmpty());
}

TEST(CommandLineTest, EdgeCasesOfRecognition) {
  struct Case {
    const char* what;
    std::vector<const char*> argv;
    CommandLine::SwitchMap switches;
    Texts args;
  };
  const Case cases[] = {
      {"last occurrence wins", {"p", "--a=1", "--a=2"}, {{u"a", u"2"}}, {}},
      {"lone prefixes are arguments", {"p", "-", "/", "--"}, {}, {u"-", u"/"}},
      {"white space around a switch", {"p", "  --flag  "}, {{u"flag", u""}}, {}},
      {"value keeps its case and later '='", {"p", "-K=a=B"}, {{u"k", u"a=B"}}, {}},
      {"only the first terminator is dropped", {"p", "--", "--"}, {}, {u"--"}},
      {"switches stand before arguments", {"p", "x", "--s", "y"}, {{u"s", u""}}, {u"x", u"y"}},
      {"invalid UTF-8 becomes an empty argument", {"p", "\xff"}, {}, {u""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandLine line(static_cast<int>(c.argv.size()), c.argv.data());
    EXPECT_EQ(line.switches(), c.switches);
    EXPECT_EQ(line.args(), c.args);
  }
  const CommandLine repeated = parse({"p", "--a=1", "--a=2"});
  EXPECT_EQ(repeated.argv(), (Texts{u"p", u"--a=1", u"--a=2"}));
  EXPECT_EQ(parse({"p", "x", "--s", "y"}).argv(), (Texts{u"p", u"--s", u"x", u"y"}));
}

TEST(CommandLineTest, LookUpsTakeLowerCaseNamesWithoutPrefix) {
  const CommandLine line = parse({"p", "--flag"});
  {
    OutputCapture err(stderr);
    EXPECT_TRUE(line.hasSwitch(u"flag"));
    EXPECT_FALSE(line.hasSwitch(u"--flag"));
    EXPECT_EQ(err.text(), "");
  }
  OutputCapture err(stderr);
  EXPECT_FALSE(line.hasSwitch(u"Flag"));
  EXPECT_EQ(line.switchValue(u"Flag"), u"");
  const std::string& written = err.text();
  const std::string message = "Check failed: toLower(switch_string) == switch_string. \n";
  std::size_t count = 0;
  for (std::size_t at = written.find(message); at != std::string::npos;
       at = written.find(message, at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 2u) << written;
  EXPECT_NE(written.find("FATAL"), std::string::npos) << written;
}

TEST(CommandLineTest, AppendingBuildsListEntries) {
  CommandLine line(CommandLine::NO_PROGRAM);
  EXPECT_TRUE(line.isEmpty());
  line.appendSwitch(u"port", u"80");
  line.appendSwitch(u"-v");
  line.appendSwitch(u"/Mode", u"Fast");
  line.appendArg(u"file name");
  line.appendSwitchPath(u"dir", std::filesystem::path("/tmp/a b"));
  EXPECT_EQ(line.argv(), (Texts{u"", u"--port=80", u"-v", u"/mode=Fast", u"--dir=/tmp/a b", u"file name"}));
  EXPECT_EQ(line.switchValuePath(u"dir"), std::filesystem::path("/tmp/a b"));
  EXPECT_EQ(line.switchValue(u"mode"), u"Fast");
}

TEST(CommandLineTest, RebuiltTextIsUnquotedAndKeepsRemovedSwitches) {
  CommandLine line(std::filesystem::path("  /opt/My App/prog  "));
  EXPECT_EQ(line.program(), "/opt/My App/prog");
  EXPECT_EQ(line.commandLineStringInternal(), u"/opt/My App/prog");
  line.appendSwitch(u"x=");
  line.appendSwitch(u"keep", u"1");
  line.appendArg(u"--");
  line.appendArg(u"--raw=Z");
  const std::u16string before = line.commandLineStringInternal(true);
  EXPECT_EQ(before, u"/opt/My App/prog --x --keep=1 -- --raw=Z");
  EXPECT_EQ(line.commandLineStringInternal(false), before);

  line.removeSwitch(u"keep");
  EXPECT_FALSE(line.hasSwitch(u"keep"));
  EXPECT_EQ(line.commandLineStringInternal(), before);
}

TEST(CommandLineTest, ProcessInstanceIsSetOnce) {
  {
    OutputCapture err(stderr);
    EXPECT_EQ(CommandLine::forCurrentProcess(), nullptr);
    EXPECT_NE(err.text().find("Check failed: current_process_commandline_. "), std::string::npos)
        << err.text();
  }
  const char* argv[] = {"prog", "--restart"};
  EXPECT_TRUE(CommandLine::init(2, argv));
  EXPECT_FALSE(CommandLine::init(2, argv));
  ASSERT_TRUE(CommandLine::isInitializedForCurrentProcess());
  EXPECT_TRUE(CommandLine::forCurrentProcess()->hasSwitch(u"restart"));
  CommandLine::reset();
  EXPECT_FALSE(CommandLine::isInitializedForCurrentProcess());
}

TEST(CommandLineTest, WideArgumentsAndMovesKeepTheContent) {
  const char16_t* argv[] = {u"prog", u"--N\u00C4ME=\u00C4", u"arg"};
  CommandLine line(3, argv);
  // The base library lower-cases A-Z only.
  EXPECT_EQ(line.switchValue(u"n\u00C4me"), u"\u00C4");
  CommandLine moved(std::move(line));
  EXPECT_EQ(moved.args(), (Texts{u"arg"}));
  CommandLine assigned(CommandLine::NO_PROGRAM);
  assigned = std::move(moved);
  EXPECT_TRUE(assigned.hasSwitch(u"n\u00C4me"));
}

}  // namespace
