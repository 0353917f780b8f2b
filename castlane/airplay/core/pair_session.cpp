#include "airplay/core/pair_session.h"

#include <openssl/crypto.h>

namespace zephcastlane::airplay_core {

namespace {

constexpr const char* kVerifyKeyLabel = "Pair-Verify-AES-Key";
constexpr const char* kVerifyIvLabel = "Pair-Verify-AES-IV";
constexpr const char* kSetupKeyLabel = "Pair-Setup-AES-Key";
constexpr const char* kSetupIvLabel = "Pair-Setup-AES-IV";

std::vector<std::uint8_t> Concat(const crypto::Key32& first, const crypto::Key32& second) {
  std::vector<std::uint8_t> out(first.begin(), first.end());
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

}  // namespace

PairSession::PairSession(std::shared_ptr<const PairIdentity> identity)
    : identity_(std::move(identity)) {}

PairSession::~PairSession() { OPENSSL_cleanse(shared_secret_.data(), shared_secret_.size()); }

int PairSession::Handshake(crypto::Bytes client_x25519, crypto::Bytes client_ed25519) {
  if (status_ == kVerified) return -1;
  auto client_x = crypto::X25519Key::FromRawPublic(client_x25519);
  auto client_ed = crypto::Ed25519Key::FromRawPublic(client_ed25519);
  auto ephemeral = crypto::X25519Key::Generate();
  if (!client_x || !client_ed || !ephemeral) return -1;
  auto secret = ephemeral->Derive(*client_x);
  auto ephemeral_raw = ephemeral->RawPublic();
  if (!secret || !ephemeral_raw) return -1;
  client_x25519_ = std::move(client_x);
  client_ed25519_ = std::move(client_ed);
  ephemeral_ = std::move(ephemeral);
  std::copy(client_x25519.begin(), client_x25519.end(), client_x25519_raw_.begin());
  ephemeral_raw_ = *ephemeral_raw;
  shared_secret_ = *secret;
  status_ = kHandshake;
  return 0;
}

int PairSession::GetEphemeralPublicKey(crypto::Key32* out) const {
  if (status_ != kHandshake) return -1;
  *out = ephemeral_raw_;
  return 0;
}

int PairSession::GetSignature(crypto::Signature* out) const {
  if (status_ != kHandshake || !identity_) return -1;
  const auto message = Concat(ephemeral_raw_, client_x25519_raw_);
  auto signature = identity_->key().Sign(message);
  if (!signature) return -1;
  auto aes = crypto::AesCtr::Create(crypto::DeriveKey16(kVerifyKeyLabel, shared_secret_),
                                    crypto::DeriveKey16(kVerifyIvLabel, shared_secret_));
  if (!aes || !aes->Encrypt(signature->data(), out->data(), out->size())) return -1;
  return 0;
}

int PairSession::Finish(crypto::Bytes encrypted_signature) {
  if (status_ != kHandshake || encrypted_signature.size() != 64) return -1;
  auto aes = crypto::AesCtr::Create(crypto::DeriveKey16(kVerifyKeyLabel, shared_secret_),
                                    crypto::DeriveKey16(kVerifyIvLabel, shared_secret_));
  std::uint8_t scratch[64] = {};
  crypto::Signature signature{};
  // The first 64 keystream bytes went into the receiver's own signature.
  if (!aes || !aes->Encrypt(scratch, scratch, sizeof(scratch)) ||
      !aes->Encrypt(encrypted_signature.data(), signature.data(), signature.size()))
    return -1;
  const auto message = Concat(client_x25519_raw_, ephemeral_raw_);
  if (!client_ed25519_->Verify(message, signature)) return -2;
  status_ = kVerified;
  return 0;
}

bool PairSession::GetSharedSecret(crypto::Key32* out) const {
  if (status_ == kNew) return false;
  *out = shared_secret_;
  return true;
}

int PairSession::SrpNewUser(const std::string& user, const std::string& password,
                            std::vector<std::uint8_t>* salt, std::vector<std::uint8_t>* public_b) {
  srp_.reset();
  return SrpServer::NewUser(user, password, &srp_, salt, public_b);
}

int PairSession::SrpValidateProof(crypto::Bytes public_a, crypto::Bytes proof,
                                  SrpServer::Proof* server_proof) {
  if (!srp_) return -1;
  const int result = srp_->ValidateProof(public_a, proof, server_proof);
  if (result != 0) srp_.reset();
  return result;
}

int PairSession::SrpConfirmPairSetup(std::array<std::uint8_t, 32>* epk, crypto::Key16* tag) {
  if (!srp_ || !srp_->session_key() || !identity_) return -1;
  const auto& session_key = *srp_->session_key();
  const crypto::Key16 key = crypto::DeriveKey16(kSetupKeyLabel, session_key);
  crypto::Key16 iv = crypto::DeriveKey16(kSetupIvLabel, session_key);
  srp_.reset();
  iv[15]++;
  auto client_key = crypto::GcmDecrypt(*epk, key, iv, *tag);
  if (!client_key || client_key->size() != 32) return -1;
  crypto::Key32 client{};
  std::copy(client_key->begin(), client_key->end(), client.begin());
  pin_client_ed25519_ = client;
  iv[15]++;
  auto ours = crypto::GcmEncrypt(identity_->public_key(), key, iv, *tag);
  if (!ours || ours->size() != 32) return -1;
  std::copy(ours->begin(), ours->end(), epk->begin());
  return 0;
}

int PairSession::RandomPin() {
  for (;;) {
    std::uint8_t bytes[2];
    if (!crypto::RandomBytes(bytes, sizeof(bytes))) return -1;
    const int pin = ((bytes[0] << 8) | bytes[1]) % 10000;
    if (pin != 0) return pin;
  }
}

}  // namespace zephcastlane::airplay_core
