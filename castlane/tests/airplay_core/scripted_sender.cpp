#include "scripted_sender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include "testsupport/child_process.h"

namespace zephcastlane::airplay_core::testing {

int ScriptedSenderFairPlay::Setup(const std::array<std::uint8_t, kSetupRequest>& request,
                                  std::array<std::uint8_t, kSetupReply>* reply) {
  reply->fill(0x46);
  std::copy(request.begin(), request.end(), reply->begin());
  return 0;
}

int ScriptedSenderFairPlay::Handshake(const std::array<std::uint8_t, kHandshakeRequest>& request,
                                      std::array<std::uint8_t, kHandshakeReply>* reply) {
  std::copy(request.end() - kHandshakeReply, request.end(), reply->begin());
  return 0;
}

int ScriptedSenderFairPlay::DecryptKey(const std::array<std::uint8_t, kEncryptedKey>& encrypted,
                                       std::array<std::uint8_t, kKey>* key) {
  std::copy(encrypted.begin() + 16, encrypted.begin() + 32, key->begin());
  return 0;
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
