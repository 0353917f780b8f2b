#include "scripted_sender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include "testsupport/child_process.h"

namespace zephcastlane::airplay_core::testing {

namespace {

std::int32_t ScriptedSetup(void*, const std::uint8_t* request, std::size_t length,
                           std::uint8_t* reply, std::size_t capacity, std::size_t* reply_length) {
  constexpr std::size_t kSetupReply = 142, kHandshakeReply = 32;
  if (length == 16 && capacity >= kSetupReply) {
    std::fill_n(reply, kSetupReply, 0x46);
    std::copy_n(request, length, reply);
    *reply_length = kSetupReply;
    return 0;
  }
  if (length == 164 && capacity >= kHandshakeReply) {
    std::copy_n(request + length - kHandshakeReply, kHandshakeReply, reply);
    *reply_length = kHandshakeReply;
    return 0;
  }
  return -1;
}

std::int32_t ScriptedDecryptKey(void*, const std::uint8_t* encrypted, std::uint8_t* key) {
  std::copy_n(encrypted + 16, 16, key);
  return 0;
}

}  // namespace

const zephcc_fairplay_hooks_t& ScriptedSenderFairPlay() {
  static const zephcc_fairplay_hooks_t hooks{sizeof(zephcc_fairplay_hooks_t), nullptr,
                                             &ScriptedSetup, &ScriptedDecryptKey};
  return hooks;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string RunScriptedSender(const std::vector<std::string>& command,
                              const std::filesystem::path& log, std::optional<int>* status) {
  using namespace std::chrono_literals;
  auto sender = zeph::testing::ChildProcess::start(command, log.string());
  EXPECT_TRUE(sender);
  if (!sender) return {};
  *status = sender->waitForExit(60s);
  const auto output = ReadFile(log);
  return std::string(output.begin(), output.end());
}

}  // namespace zephcastlane::airplay_core::testing
