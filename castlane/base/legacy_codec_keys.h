#ifndef CASTLANE_BASE_LEGACY_CODEC_KEYS_H
#define CASTLANE_BASE_LEGACY_CODEC_KEYS_H

#include <string>

namespace base {

// The two keys of the old Triple-DES text codecs: texts of 32 characters of which the first 24
// bytes are used. Their defaults are fixed when the program is built and must match the key
// stored data was written with; a deployment may replace them at start-up.
struct LegacyCodecKeys {
  std::string base;  // stored lists, such as the trusted remote users
  std::string log;   // log texts
};

LegacyCodecKeys legacyCodecKeys();
void setLegacyCodecKeys(LegacyCodecKeys keys);
// The build-time defaults.
LegacyCodecKeys defaultLegacyCodecKeys();

}  // namespace base

#endif  // CASTLANE_BASE_LEGACY_CODEC_KEYS_H
