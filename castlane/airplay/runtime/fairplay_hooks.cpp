#include "airplay/runtime/fairplay_hooks.h"

#include <cstddef>
#include <memory>

namespace zephcastlane::ios_airplay {

template <std::size_t In, std::size_t Out>
int FairPlayHooks::RunSetup(const std::array<std::uint8_t, In>& request,
                            std::array<std::uint8_t, Out>* reply) {
  std::size_t length = 0;
  const int result = hooks_.setup(hooks_.user_data, request.data(), request.size(), reply->data(),
                                  reply->size(), &length);
  return result == 0 && length == reply->size() ? 0 : -1;
}

int FairPlayHooks::Setup(const std::array<std::uint8_t, kSetupRequest>& request,
                         std::array<std::uint8_t, kSetupReply>* reply) {
  return RunSetup(request, reply);
}

int FairPlayHooks::Handshake(const std::array<std::uint8_t, kHandshakeRequest>& request,
                             std::array<std::uint8_t, kHandshakeReply>* reply) {
  return RunSetup(request, reply);
}

int FairPlayHooks::DecryptKey(const std::array<std::uint8_t, kEncryptedKey>& encrypted,
                              std::array<std::uint8_t, kKey>* key) {
  return hooks_.decrypt_key(hooks_.user_data, encrypted.data(), key->data()) == 0 ? 0 : -1;
}

}  // namespace zephcastlane::ios_airplay

extern "C" ZEPHCC_EXPORT zephcc_result_e zephcc_testing_set_fairplay(
    const zephcc_fairplay_hooks_t* hooks) {
  using zephcastlane::airplay_core::InstallFairPlayFactory;
  if (!hooks) {
    InstallFairPlayFactory(nullptr);
    return ZEPHCC_RESULT_OK;
  }
  if (hooks->size < sizeof(zephcc_fairplay_hooks_t) || !hooks->setup || !hooks->decrypt_key)
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  const zephcc_fairplay_hooks_t copy = *hooks;
  InstallFairPlayFactory([copy] {
    return std::make_unique<zephcastlane::ios_airplay::FairPlayHooks>(copy);
  });
  return ZEPHCC_RESULT_OK;
}
