// AES-128-CTR for the mirror stream. The keystream runs on across packets, so bytes left
// unused at the end of one packet's last block decrypt the start of the next packet.
#ifndef CASTLANE_AIRPLAY_CORE_MIRROR_CIPHER_H
#define CASTLANE_AIRPLAY_CORE_MIRROR_CIPHER_H

#include <cstdint>
#include <memory>

#include "airplay/core/crypto.h"

namespace zephcastlane::airplay_core {

class MirrorCipher {
 public:
  // Key and IV come from the SETUP stream key and the stream connection id.
  static std::unique_ptr<MirrorCipher> Create(const crypto::Key16& stream_key,
                                              std::uint64_t stream_connection_id);
  bool Decrypt(const std::uint8_t* in, std::uint8_t* out, std::size_t length);

 private:
  MirrorCipher() = default;
  std::unique_ptr<crypto::AesCtr> aes_;
  int unused_ = 0;  // keystream bytes left at the end of last_block_
  std::uint8_t last_block_[16] = {};
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_MIRROR_CIPHER_H
