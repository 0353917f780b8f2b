// A FairPlay implementation that an outside host supplies as plain C functions
// (zephcc_testing_set_fairplay), adapted to the protocol core's FairPlay interface.
#ifndef CASTLANE_AIRPLAY_RUNTIME_FAIRPLAY_HOOKS_H
#define CASTLANE_AIRPLAY_RUNTIME_FAIRPLAY_HOOKS_H

#include "airplay/core/fairplay.h"
#include "zephcc/zephcc_testing.h"

namespace zephcastlane::ios_airplay {

class FairPlayHooks final : public airplay_core::FairPlay {
 public:
  explicit FairPlayHooks(const zephcc_fairplay_hooks_t& hooks) : hooks_(hooks) {}

  int Setup(const std::array<std::uint8_t, kSetupRequest>& request,
            std::array<std::uint8_t, kSetupReply>* reply) override;
  int Handshake(const std::array<std::uint8_t, kHandshakeRequest>& request,
                std::array<std::uint8_t, kHandshakeReply>* reply) override;
  int DecryptKey(const std::array<std::uint8_t, kEncryptedKey>& encrypted,
                 std::array<std::uint8_t, kKey>* key) override;

 private:
  // Runs the host's setup step; success only when it filled exactly the reply's size.
  template <std::size_t In, std::size_t Out>
  int RunSetup(const std::array<std::uint8_t, In>& request, std::array<std::uint8_t, Out>* reply);

  zephcc_fairplay_hooks_t hooks_;
};

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_FAIRPLAY_HOOKS_H
