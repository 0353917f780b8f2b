#ifndef CASTLANE_BASE_CRYPTO_SESSION_KEY_PAIR_H
#define CASTLANE_BASE_CRYPTO_SESSION_KEY_PAIR_H

#include <cstdint>

#include "base/byte_array.h"
#include "base/crypto/openssl_util.h"

namespace base {

// An X25519 key pair (RFC 7748): the Diffie-Hellman half of the peer handshake. Keys and the
// shared secret are raw 32-byte values. Failures give an invalid pair or empty bytes and one
// warning line naming the failed step.
class KeyPair {
 public:
  enum class Type : std::int32_t { X25519 = 0 };

  KeyPair() = default;
  explicit KeyPair(EVP_PKEY_ptr key) : key_(std::move(key)) {}

  // Every key made here is an X25519 key, whatever the type.
  static KeyPair create(Type type);
  // The public half is derived. Empty or refused bytes (not 32) give an invalid pair.
  static KeyPair fromPrivateKey(const ByteArray& privateKey);

  bool isValid() const { return key_ != nullptr; }
  // These need a valid pair.
  ByteArray privateKey() const;
  ByteArray publicKey() const;
  // The raw shared secret with the peer's public key, not hashed.
  ByteArray sessionKey(const ByteArray& peerPublicKey) const;

 private:
  EVP_PKEY_ptr key_;
};

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_SESSION_KEY_PAIR_H
