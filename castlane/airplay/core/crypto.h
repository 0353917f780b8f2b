// Small crypto primitives over OpenSSL EVP for pairing and the stream receivers.
// Every operation reports failure as a result: a failure caused by what a peer sent must
// end that peer's connection, never the process.
#ifndef CASTLANE_AIRPLAY_CORE_CRYPTO_H
#define CASTLANE_AIRPLAY_CORE_CRYPTO_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/crypto/openssl_util.h"
#include "base/crypto/random.h"

namespace zephcastlane::airplay_core::crypto {

using Bytes = std::span<const std::uint8_t>;
using Key16 = std::array<std::uint8_t, 16>;
using Key32 = std::array<std::uint8_t, 32>;
using Digest = std::array<std::uint8_t, 64>;
using Signature = std::array<std::uint8_t, 64>;

// The base runtime's owners and random source.
using CipherCtxDeleter = base::EVP_CIPHER_CTX_Deleter;
using MdCtxDeleter = base::EVP_MD_CTX_Deleter;
using PkeyDeleter = base::EVP_PKEY_Deleter;
using CipherCtx = base::EVP_CIPHER_CTX_ptr;
using PkeyPtr = base::EVP_PKEY_ptr;

inline bool RandomBytes(std::uint8_t* out, std::size_t length) {
  return base::Random::fillBuffer(out, length);
}

// SHA-512 over several pieces in order.
class Sha512 {
 public:
  Sha512();
  Sha512& Update(Bytes data);
  Sha512& Update(const void* data, std::size_t length);
  Digest Final();  // the digest; the context starts over afterwards
 private:
  std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx_;
  bool ok_ = true;
};

// First 16 bytes of SHA-512(label || secret): the pairing key derivation.
Key16 DeriveKey16(std::string_view label, Bytes secret);

// AES-128-CTR (always the encrypt direction) that knows its place in the keystream block.
class AesCtr {
 public:
  static std::unique_ptr<AesCtr> Create(const Key16& key, const Key16& iv);
  bool Encrypt(const std::uint8_t* in, std::uint8_t* out, std::size_t length);
  // Burns the rest of the current keystream block so the next byte starts a new one.
  bool StartFreshBlock();
  bool Reset();

 private:
  AesCtr() = default;
  CipherCtx ctx_;
  Key16 key_{};
  Key16 iv_{};
  int block_position_ = 0;
};

// AES-128-CBC without padding; Reset starts a new chain with the stored key and IV.
class AesCbc {
 public:
  static std::unique_ptr<AesCbc> Create(const Key16& key, const Key16& iv, bool encrypt);
  bool Process(const std::uint8_t* in, std::uint8_t* out, std::size_t length);
  bool Reset();

 private:
  AesCbc() = default;
  CipherCtx ctx_;
  Key16 key_{};
  Key16 iv_{};
  bool encrypt_ = false;
};

// AES-128-GCM with a 16-byte IV and tag. Decrypt returns nullopt when the tag fails.
std::optional<std::vector<std::uint8_t>> GcmEncrypt(Bytes plain, const Key16& key,
                                                    const Key16& iv, Key16& tag_out);
std::optional<std::vector<std::uint8_t>> GcmDecrypt(Bytes cipher, const Key16& key,
                                                    const Key16& iv, const Key16& tag);

class X25519Key {
 public:
  static std::optional<X25519Key> Generate();
  static std::optional<X25519Key> FromRawPublic(Bytes raw);
  std::optional<Key32> RawPublic() const;
  // nullopt for a peer key that yields no usable secret (for instance a low-order point).
  std::optional<Key32> Derive(const X25519Key& peer) const;

 private:
  std::shared_ptr<EVP_PKEY> key_;
};

class Ed25519Key {
 public:
  static std::optional<Ed25519Key> Generate();
  static std::optional<Ed25519Key> FromRawPrivate(Bytes raw);
  static std::optional<Ed25519Key> FromRawPublic(Bytes raw);
  std::optional<Key32> RawPublic() const;
  std::optional<Key32> RawPrivate() const;
  std::optional<Signature> Sign(Bytes message) const;
  bool Verify(Bytes message, Bytes signature) const;

 private:
  std::shared_ptr<EVP_PKEY> key_;  // copies share one key
};

}  // namespace zephcastlane::airplay_core::crypto

#endif  // CASTLANE_AIRPLAY_CORE_CRYPTO_H
