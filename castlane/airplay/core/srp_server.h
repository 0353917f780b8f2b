// Server side of SRP-6a (SHA-1, the 2048-bit group with generator 2, padded k and u) for
// PIN pairing.
#ifndef CASTLANE_AIRPLAY_CORE_SRP_SERVER_H
#define CASTLANE_AIRPLAY_CORE_SRP_SERVER_H

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "airplay/core/crypto.h"

namespace zephcastlane::airplay_core {

class SrpServer {
 public:
  static constexpr std::size_t kMaxUserName = 24;
  using SessionKey = std::array<std::uint8_t, 40>;
  using Proof = std::array<std::uint8_t, 20>;

  // -1 user name too long, -2 out of resources; otherwise 0 with salt and B filled.
  static int NewUser(const std::string& user, const std::string& password,
                     std::unique_ptr<SrpServer>* server, std::vector<std::uint8_t>* salt,
                     std::vector<std::uint8_t>* public_b);
  ~SrpServer();

  // -1 when A is invalid or the client's proof does not match; 0 with the server proof.
  int ValidateProof(crypto::Bytes public_a, crypto::Bytes client_proof, Proof* server_proof);
  const std::optional<SessionKey>& session_key() const { return session_key_; }

 private:
  SrpServer() = default;
  std::string user_;
  std::vector<std::uint8_t> salt_;
  std::vector<std::uint8_t> verifier_;  // 256 bytes, padded
  std::vector<std::uint8_t> private_b_;
  std::vector<std::uint8_t> public_b_;
  std::optional<SessionKey> session_key_;
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_SRP_SERVER_H
