#ifndef CASTLANE_TESTS_AIRPLAY_CORE_SCRIPTED_SENDER_H
#define CASTLANE_TESTS_AIRPLAY_CORE_SCRIPTED_SENDER_H

// What the tests that drive the receiver with the scripted sender (airplay_sender.py) share:
// the FairPlay counterpart the script expects, and running the script to its end.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "zephcc/zephcc_testing.h"

namespace zephcastlane::airplay_core::testing {

// The FairPlay double, installed through zephcc_testing_set_fairplay: fixed answers of the
// right sizes; the stream key is carried in bytes 16-31 of the encrypted key (the rule the
// scripted sender follows).
const zephcc_fairplay_hooks_t& ScriptedSenderFairPlay();

// The whole file, or nothing when it cannot be read.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

// Runs |command| (the interpreter, the script and its arguments) to its end, its output
// going to |log|. Returns that output; |status| receives the exit status, or nothing when the
// sender did not end in time. A sender that cannot start is a test failure.
std::string RunScriptedSender(const std::vector<std::string>& command,
                              const std::filesystem::path& log, std::optional<int>* status);

}  // namespace zephcastlane::airplay_core::testing

#endif  // CASTLANE_TESTS_AIRPLAY_CORE_SCRIPTED_SENDER_H
