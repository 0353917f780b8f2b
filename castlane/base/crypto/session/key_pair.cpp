#include "base/crypto/session/key_pair.h"

#include <openssl/evp.h>

#include "base/log_msg.h"

namespace base {
namespace {

using RawKeyGetter = int (*)(const EVP_PKEY*, unsigned char*, size_t*);

ByteArray rawKey(const EVP_PKEY* key, RawKeyGetter get, const char* failedText,
                 const char* sizeText) {
  std::size_t length = 0;
  if (get(key, nullptr, &length) != 1) {
    LOG(WARNING) << failedText;
    return {};
  }
  if (length == 0) {
    LOG(WARNING) << sizeText;
    return {};
  }
  ByteArray bytes(length);
  std::size_t written = bytes.size();
  if (get(key, bytes.data(), &written) != 1) {
    LOG(WARNING) << failedText;
    return {};
  }
  if (written != bytes.size()) {
    LOG(WARNING) << sizeText;
    return {};
  }
  return bytes;
}

}  // namespace

KeyPair KeyPair::create(Type /*type*/) {
  EVP_PKEY_CTX_ptr context(EVP_PKEY_CTX_new_id(EVP_PKEY_X25519, nullptr));
  if (!context) {
    LOG(WARNING) << "EVP_PKEY_CTX_new_id failed";
    return {};
  }
  if (EVP_PKEY_keygen_init(context.get()) != 1) {
    LOG(WARNING) << "EVP_PKEY_keygen_init failed";
    return {};
  }
  EVP_PKEY* key = nullptr;
  if (EVP_PKEY_keygen(context.get(), &key) != 1) {
    LOG(WARNING) << "EVP_PKEY_keygen failed";
    return {};
  }
  return KeyPair(EVP_PKEY_ptr(key));
}

KeyPair KeyPair::fromPrivateKey(const ByteArray& privateKey) {
  if (privateKey.empty()) return {};
  return KeyPair(EVP_PKEY_ptr(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr,
                                                           privateKey.data(), privateKey.size())));
}

ByteArray KeyPair::privateKey() const {
  if (!key_) return {};
  return rawKey(key_.get(), &EVP_PKEY_get_raw_private_key, "EVP_PKEY_get_raw_private_key failed",
                "Invalid private key size");
}

ByteArray KeyPair::publicKey() const {
  if (!key_) return {};
  return rawKey(key_.get(), &EVP_PKEY_get_raw_public_key, "EVP_PKEY_get_raw_public_key failed",
                "Invalid public key size");
}

ByteArray KeyPair::sessionKey(const ByteArray& peerPublicKey) const {
  if (peerPublicKey.empty() || !key_) return {};
  EVP_PKEY_ptr peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, peerPublicKey.data(),
                                                peerPublicKey.size()));
  if (!peer) {
    LOG(WARNING) << "EVP_PKEY_new_raw_public_key failed";
    return {};
  }
  EVP_PKEY_CTX_ptr context(EVP_PKEY_CTX_new(key_.get(), nullptr));
  if (!context) {
    LOG(WARNING) << "EVP_PKEY_CTX_new failed";
    return {};
  }
  if (EVP_PKEY_derive_init(context.get()) != 1) {
    LOG(WARNING) << "EVP_PKEY_derive_init failed";
    return {};
  }
  if (EVP_PKEY_derive_set_peer(context.get(), peer.get()) != 1) {
    LOG(WARNING) << "EVP_PKEY_derive_set_pee failed";
    return {};
  }
  std::size_t length = 0;
  if (EVP_PKEY_derive(context.get(), nullptr, &length) != 1) {
    LOG(WARNING) << "EVP_PKEY_derive failed";
    return {};
  }
  if (length == 0) {
    LOG(WARNING) << "Invalid session key size";
    return {};
  }
  ByteArray secret(length);
  std::size_t written = secret.size();
  if (EVP_PKEY_derive(context.get(), secret.data(), &written) != 1) {
    LOG(WARNING) << "EVP_PKEY_derive failed";
    return {};
  }
  if (written != secret.size()) {
    LOG(WARNING) << "Invalid session key size";
    return {};
  }
  return secret;
}

}  // namespace base
