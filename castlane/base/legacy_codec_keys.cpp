#include "base/legacy_codec_keys.h"

#include <mutex>
#include <utility>

namespace base {
namespace {

std::mutex g_legacy_codec_keys_lock;

LegacyCodecKeys& currentKeys() {
  static LegacyCodecKeys keys = defaultLegacyCodecKeys();  // guarded by the lock
  return keys;
}

}  // namespace

LegacyCodecKeys defaultLegacyCodecKeys() {
  return {ZEPH_LEGACY_CODEC_KEY, ZEPH_LEGACY_LOG_CODEC_KEY};
}

LegacyCodecKeys legacyCodecKeys() {
  std::lock_guard lock(g_legacy_codec_keys_lock);
  return currentKeys();
}

void setLegacyCodecKeys(LegacyCodecKeys keys) {
  std::lock_guard lock(g_legacy_codec_keys_lock);
  currentKeys() = std::move(keys);
}

}  // namespace base
