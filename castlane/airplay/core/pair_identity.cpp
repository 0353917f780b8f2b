#include "airplay/core/pair_identity.h"

#include <sys/stat.h>

#include "airplay/core/state_directory.h"

namespace zephcastlane::airplay_core {

namespace {
constexpr const char* kIdentityFile = "pairing-identity.ed25519";
}

std::shared_ptr<PairIdentity> PairIdentity::LoadOrCreate(const CoreLogger& logger) {
  const auto folder = StateDirectory();
  std::optional<crypto::Ed25519Key> key;
  if (folder) {
    const auto path = *folder / kIdentityFile;
    if (auto stored = ReadPrivateFile(path)) {
      key = crypto::Ed25519Key::FromRawPrivate(*stored);
      if (key) {
        ::chmod(path.c_str(), 0600);  // keep it private even if someone widened it
      } else {
        logger.Log(kLogWarning, "stored pairing identity is unreadable; a new one is made");
      }
    }
    if (!key) {
      key = crypto::Ed25519Key::Generate();
      const auto raw = key ? key->RawPrivate() : std::nullopt;
      if (!raw || !WritePrivateFile(path, std::vector<unsigned char>(raw->begin(), raw->end()))) {
        logger.Log(kLogWarning, "pairing identity could not be stored; it lasts until stop");
      }
    }
  } else {
    logger.Log(kLogWarning, "no state folder; the pairing identity lasts until stop");
    key = crypto::Ed25519Key::Generate();
  }
  if (!key) return nullptr;
  const auto public_key = key->RawPublic();
  if (!public_key) return nullptr;
  return std::shared_ptr<PairIdentity>(new PairIdentity(std::move(*key), *public_key));
}

std::string PairIdentity::PublicKeyHex() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (auto byte : public_key_) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

}  // namespace zephcastlane::airplay_core
