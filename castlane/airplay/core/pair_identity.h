// The receiver's long-term Ed25519 signing identity. It is generated once and kept in a
// file readable only by the user, so its public key ("pk") stays the same across starts
// and cannot be worked out from anything the receiver advertises.
#ifndef CASTLANE_AIRPLAY_CORE_PAIR_IDENTITY_H
#define CASTLANE_AIRPLAY_CORE_PAIR_IDENTITY_H

#include <memory>
#include <string>

#include "airplay/core/core_logger.h"
#include "airplay/core/crypto.h"

namespace zephcastlane::airplay_core {

class PairIdentity {
 public:
  // Loads the stored key, or generates and stores a new one. nullptr when no key can be made.
  static std::shared_ptr<PairIdentity> LoadOrCreate(const CoreLogger& logger);

  const crypto::Ed25519Key& key() const { return key_; }
  const crypto::Key32& public_key() const { return public_key_; }
  std::string PublicKeyHex() const;  // 64 lower-case hexadecimal characters

 private:
  PairIdentity(crypto::Ed25519Key key, crypto::Key32 public_key)
      : key_(std::move(key)), public_key_(public_key) {}
  crypto::Ed25519Key key_;
  crypto::Key32 public_key_;
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_PAIR_IDENTITY_H
