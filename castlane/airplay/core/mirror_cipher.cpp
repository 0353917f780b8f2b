#include "airplay/core/mirror_cipher.h"

#include <cstring>
#include <string>

namespace zephcastlane::airplay_core {

namespace {
constexpr const char* kKeyLabel = "AirPlayStreamKey";
constexpr const char* kIvLabel = "AirPlayStreamIV";

crypto::Key16 Derive(const char* label, std::uint64_t id, const crypto::Key16& stream_key) {
  const std::string text = label + std::to_string(id);
  const crypto::Digest digest =
      crypto::Sha512().Update(text.data(), text.size()).Update(stream_key).Final();
  crypto::Key16 out;
  std::memcpy(out.data(), digest.data(), out.size());
  return out;
}
}  // namespace

std::unique_ptr<MirrorCipher> MirrorCipher::Create(const crypto::Key16& stream_key,
                                                   std::uint64_t stream_connection_id) {
  std::unique_ptr<MirrorCipher> cipher(new MirrorCipher());
  cipher->aes_ = crypto::AesCtr::Create(Derive(kKeyLabel, stream_connection_id, stream_key),
                                        Derive(kIvLabel, stream_connection_id, stream_key));
  if (!cipher->aes_) return nullptr;
  return cipher;
}

bool MirrorCipher::Decrypt(const std::uint8_t* in, std::uint8_t* out, std::size_t length) {
  std::size_t done = 0;
  // Finish the previous packet's keystream block first.
  while (unused_ > 0 && done < length) {
    out[done] = in[done] ^ last_block_[16 - unused_];
    ++done;
    --unused_;
  }
  if (done == length) return true;
  if (!aes_->StartFreshBlock()) return false;
  const std::size_t rest = length - done;
  const std::size_t whole = rest - rest % 16;
  if (whole > 0 && !aes_->Encrypt(in + done, out + done, whole)) return false;
  done += whole;
  const std::size_t tail = rest % 16;
  if (tail > 0) {
    std::uint8_t block[16] = {};
    std::memcpy(block, in + done, tail);
    if (!aes_->Encrypt(block, last_block_, sizeof(block))) return false;
    std::memcpy(out + done, last_block_, tail);
    unused_ = static_cast<int>(16 - tail);
  }
  return true;
}

}  // namespace zephcastlane::airplay_core
