#include "airplay/core/crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <string_view>

namespace zephcastlane::airplay_core::crypto {

Sha512::Sha512() : ctx_(EVP_MD_CTX_new()) {
  ok_ = ctx_ && EVP_DigestInit_ex(ctx_.get(), EVP_sha512(), nullptr) == 1;
}

Sha512& Sha512::Update(const void* data, std::size_t length) {
  if (ok_ && length > 0) ok_ = EVP_DigestUpdate(ctx_.get(), data, length) == 1;
  return *this;
}

Sha512& Sha512::Update(Bytes data) { return Update(data.data(), data.size()); }

Digest Sha512::Final() {
  Digest digest{};
  unsigned int length = 0;
  if (ok_) EVP_DigestFinal_ex(ctx_.get(), digest.data(), &length);
  ok_ = ctx_ && EVP_DigestInit_ex(ctx_.get(), EVP_sha512(), nullptr) == 1;
  return digest;
}

Key16 DeriveKey16(std::string_view label, Bytes secret) {
  const Digest digest = Sha512().Update(label.data(), label.size()).Update(secret).Final();
  Key16 key;
  std::copy_n(digest.begin(), key.size(), key.begin());
  return key;
}

std::unique_ptr<AesCtr> AesCtr::Create(const Key16& key, const Key16& iv) {
  std::unique_ptr<AesCtr> aes(new AesCtr());
  aes->ctx_.reset(EVP_CIPHER_CTX_new());
  aes->key_ = key;
  aes->iv_ = iv;
  if (!aes->ctx_ || !aes->Reset()) return nullptr;
  return aes;
}

bool AesCtr::Reset() {
  block_position_ = 0;
  if (EVP_EncryptInit_ex(ctx_.get(), EVP_aes_128_ctr(), nullptr, key_.data(), iv_.data()) != 1)
    return false;
  return EVP_CIPHER_CTX_set_padding(ctx_.get(), 0) == 1;
}

bool AesCtr::Encrypt(const std::uint8_t* in, std::uint8_t* out, std::size_t length) {
  int written = 0;
  if (length == 0) return true;
  if (EVP_EncryptUpdate(ctx_.get(), out, &written, in, static_cast<int>(length)) != 1)
    return false;
  block_position_ = static_cast<int>((block_position_ + length) % 16);
  return true;
}

bool AesCtr::StartFreshBlock() {
  if (block_position_ == 0) return true;
  std::uint8_t scratch[16] = {};
  return Encrypt(scratch, scratch, 16 - block_position_);
}

std::unique_ptr<AesCbc> AesCbc::Create(const Key16& key, const Key16& iv, bool encrypt) {
  std::unique_ptr<AesCbc> aes(new AesCbc());
  aes->ctx_.reset(EVP_CIPHER_CTX_new());
  aes->key_ = key;
  aes->iv_ = iv;
  aes->encrypt_ = encrypt;
  if (!aes->ctx_ || !aes->Reset()) return nullptr;
  return aes;
}

bool AesCbc::Reset() {
  if (EVP_CipherInit_ex(ctx_.get(), EVP_aes_128_cbc(), nullptr, key_.data(), iv_.data(),
                        encrypt_ ? 1 : 0) != 1)
    return false;
  return EVP_CIPHER_CTX_set_padding(ctx_.get(), 0) == 1;
}

bool AesCbc::Process(const std::uint8_t* in, std::uint8_t* out, std::size_t length) {
  int written = 0;
  if (length == 0) return true;
  return EVP_CipherUpdate(ctx_.get(), out, &written, in, static_cast<int>(length)) == 1;
}

namespace {

std::optional<std::vector<std::uint8_t>> GcmRun(bool encrypt, Bytes in, const Key16& key,
                                                const Key16& iv, Key16& tag) {
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr, encrypt) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(iv.size()),
                          nullptr) != 1 ||
      EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key.data(), iv.data(), encrypt) != 1)
    return std::nullopt;
  std::vector<std::uint8_t> out(in.size());
  int written = 0;
  if (!in.empty() &&
      EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1)
    return std::nullopt;
  if (!encrypt &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(tag.size()), tag.data()) != 1)
    return std::nullopt;
  int tail = 0;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
  if (encrypt &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(tag.size()), tag.data()) != 1)
    return std::nullopt;
  return out;
}

std::optional<Key32> RawKey(EVP_PKEY* key, bool private_part) {
  if (!key) return std::nullopt;
  Key32 raw{};
  std::size_t length = raw.size();
  const int ok = private_part ? EVP_PKEY_get_raw_private_key(key, raw.data(), &length)
                              : EVP_PKEY_get_raw_public_key(key, raw.data(), &length);
  if (ok != 1 || length != raw.size()) return std::nullopt;
  return raw;
}

std::shared_ptr<EVP_PKEY> Share(EVP_PKEY* key) {
  return std::shared_ptr<EVP_PKEY>(key, PkeyDeleter());
}

EVP_PKEY* GenerateKey(int type) {
  EVP_PKEY* key = nullptr;
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(type, nullptr);
  if (ctx && EVP_PKEY_keygen_init(ctx) == 1) EVP_PKEY_keygen(ctx, &key);
  EVP_PKEY_CTX_free(ctx);
  return key;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> GcmEncrypt(Bytes plain, const Key16& key,
                                                    const Key16& iv, Key16& tag_out) {
  return GcmRun(true, plain, key, iv, tag_out);
}

std::optional<std::vector<std::uint8_t>> GcmDecrypt(Bytes cipher, const Key16& key,
                                                    const Key16& iv, const Key16& tag) {
  Key16 tag_copy = tag;
  return GcmRun(false, cipher, key, iv, tag_copy);
}

std::optional<X25519Key> X25519Key::Generate() {
  EVP_PKEY* key = GenerateKey(EVP_PKEY_X25519);
  if (!key) return std::nullopt;
  X25519Key result;
  result.key_ = Share(key);
  return result;
}

std::optional<X25519Key> X25519Key::FromRawPublic(Bytes raw) {
  if (raw.size() != 32) return std::nullopt;
  EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, raw.data(), raw.size());
  if (!key) return std::nullopt;
  X25519Key result;
  result.key_ = Share(key);
  return result;
}

std::optional<Key32> X25519Key::RawPublic() const { return RawKey(key_.get(), false); }

std::optional<Key32> X25519Key::Derive(const X25519Key& peer) const {
  if (!key_ || !peer.key_) return std::nullopt;
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
      EVP_PKEY_CTX_new(key_.get(), nullptr), &EVP_PKEY_CTX_free);
  Key32 secret{};
  std::size_t length = secret.size();
  if (!ctx || EVP_PKEY_derive_init(ctx.get()) != 1 ||
      EVP_PKEY_derive_set_peer(ctx.get(), peer.key_.get()) != 1 ||
      EVP_PKEY_derive(ctx.get(), secret.data(), &length) != 1 || length != secret.size())
    return std::nullopt;
  return secret;
}

std::optional<Ed25519Key> Ed25519Key::Generate() {
  EVP_PKEY* key = GenerateKey(EVP_PKEY_ED25519);
  if (!key) return std::nullopt;
  Ed25519Key result;
  result.key_ = Share(key);
  return result;
}

std::optional<Ed25519Key> Ed25519Key::FromRawPrivate(Bytes raw) {
  if (raw.size() != 32) return std::nullopt;
  EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size());
  if (!key) return std::nullopt;
  Ed25519Key result;
  result.key_ = Share(key);
  return result;
}

std::optional<Ed25519Key> Ed25519Key::FromRawPublic(Bytes raw) {
  if (raw.size() != 32) return std::nullopt;
  EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size());
  if (!key) return std::nullopt;
  Ed25519Key result;
  result.key_ = Share(key);
  return result;
}

std::optional<Key32> Ed25519Key::RawPublic() const { return RawKey(key_.get(), false); }
std::optional<Key32> Ed25519Key::RawPrivate() const { return RawKey(key_.get(), true); }

std::optional<Signature> Ed25519Key::Sign(Bytes message) const {
  if (!key_) return std::nullopt;
  std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
  Signature signature{};
  std::size_t length = signature.size();
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
      EVP_DigestSign(ctx.get(), signature.data(), &length, message.data(), message.size()) != 1 ||
      length != signature.size())
    return std::nullopt;
  return signature;
}

bool Ed25519Key::Verify(Bytes message, Bytes signature) const {
  if (!key_ || signature.size() != 64) return false;
  std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
  return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key_.get()) == 1 &&
         EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(),
                          message.size()) == 1;
}

}  // namespace zephcastlane::airplay_core::crypto
