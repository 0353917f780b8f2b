// The FairPlay set-up exchange of a connection. Its inner working is not part of this
// receiver: the default implementation is unavailable, so its three operations fail and
// senders that require FairPlay (real iOS devices) stop at /fp-setup. An implementation
// installed from outside (zephcc_testing_set_fairplay) replaces it for later starts.
#ifndef CASTLANE_AIRPLAY_CORE_FAIRPLAY_H
#define CASTLANE_AIRPLAY_CORE_FAIRPLAY_H

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace zephcastlane::airplay_core {

class FairPlay {
 public:
  static constexpr std::size_t kSetupRequest = 16, kSetupReply = 142;
  static constexpr std::size_t kHandshakeRequest = 164, kHandshakeReply = 32;
  static constexpr std::size_t kEncryptedKey = 72, kKey = 16;

  virtual ~FairPlay() = default;
  // Each returns 0 on success.
  virtual int Setup(const std::array<std::uint8_t, kSetupRequest>& request,
                    std::array<std::uint8_t, kSetupReply>* reply) = 0;
  virtual int Handshake(const std::array<std::uint8_t, kHandshakeRequest>& request,
                        std::array<std::uint8_t, kHandshakeReply>* reply) = 0;
  virtual int DecryptKey(const std::array<std::uint8_t, kEncryptedKey>& encrypted,
                         std::array<std::uint8_t, kKey>* key) = 0;
};

class UnavailableFairPlay final : public FairPlay {
 public:
  int Setup(const std::array<std::uint8_t, kSetupRequest>&,
            std::array<std::uint8_t, kSetupReply>*) override { return -1; }
  int Handshake(const std::array<std::uint8_t, kHandshakeRequest>&,
                std::array<std::uint8_t, kHandshakeReply>*) override { return -1; }
  int DecryptKey(const std::array<std::uint8_t, kEncryptedKey>&,
                 std::array<std::uint8_t, kKey>*) override { return -1; }
};

using FairPlayFactory = std::function<std::unique_ptr<FairPlay>()>;

// The factory a receiver that starts now makes its connections' FairPlay contexts with:
// the installed one, else one that makes unavailable contexts. Never empty.
FairPlayFactory InstalledFairPlayFactory();
// An empty factory restores "unavailable". Receivers already running keep theirs.
void InstallFairPlayFactory(FairPlayFactory factory);

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_FAIRPLAY_H
