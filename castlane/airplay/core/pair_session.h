// One connection's pairing state: transient pair-setup, PIN pairing (SRP-6a) and
// pair-verify (X25519 + Ed25519), and the shared secret that later hashes the stream keys.
#ifndef CASTLANE_AIRPLAY_CORE_PAIR_SESSION_H
#define CASTLANE_AIRPLAY_CORE_PAIR_SESSION_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "airplay/core/crypto.h"
#include "airplay/core/pair_identity.h"
#include "airplay/core/srp_server.h"

namespace zephcastlane::airplay_core {

class PairSession {
 public:
  enum Status { kNew = 0, kSetUp = 1, kHandshake = 2, kVerified = 3 };

  explicit PairSession(std::shared_ptr<const PairIdentity> identity);
  ~PairSession();

  Status status() const { return status_; }
  void MarkSetUp() { status_ = kSetUp; }
  int CheckHandshakeStatus() const { return status_ == kSetUp || status_ == kHandshake ? 0 : -1; }

  // -1 when verified already or when the client's keys are unusable.
  int Handshake(crypto::Bytes client_x25519, crypto::Bytes client_ed25519);
  int GetEphemeralPublicKey(crypto::Key32* out) const;
  // The receiver's signature over (ephemeral || client key), encrypted for the client.
  int GetSignature(crypto::Signature* out) const;
  // -1 outside the handshake, -2 when the client's signature does not verify.
  int Finish(crypto::Bytes encrypted_signature);
  bool GetSharedSecret(crypto::Key32* out) const;

  // PIN pairing. See SrpServer for the codes.
  int SrpNewUser(const std::string& user, const std::string& password,
                 std::vector<std::uint8_t>* salt, std::vector<std::uint8_t>* public_b);
  int SrpValidateProof(crypto::Bytes public_a, crypto::Bytes proof, SrpServer::Proof* server_proof);
  // Decrypts the client's Ed25519 key and returns ours encrypted in the same buffers.
  int SrpConfirmPairSetup(std::array<std::uint8_t, 32>* epk, crypto::Key16* tag);

  static int RandomPin();  // 1..9999, or -1 when the random source fails

 private:
  std::shared_ptr<const PairIdentity> identity_;
  Status status_ = kNew;
  std::optional<crypto::Ed25519Key> client_ed25519_;
  std::optional<crypto::X25519Key> ephemeral_;
  std::optional<crypto::X25519Key> client_x25519_;
  crypto::Key32 client_x25519_raw_{};
  crypto::Key32 ephemeral_raw_{};
  crypto::Key32 shared_secret_{};
  std::unique_ptr<SrpServer> srp_;
  std::optional<crypto::Key32> pin_client_ed25519_;
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_PAIR_SESSION_H
