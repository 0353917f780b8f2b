#ifndef CASTLANE_BASE_PEER_USER_H
#define CASTLANE_BASE_PEER_USER_H

#include <cstdint>
#include <string>

#include "base/byte_array.h"

namespace base {

// An SRP user as a server authenticator checks it: name, group, salt and verifier.
struct User {
  std::u16string name;
  std::string group;  // the SRP group, e.g. "4096"
  ByteArray salt;
  ByteArray verifier;
  std::int32_t sessions = 0;
  std::int32_t flags = 1;

  bool isValid() const {
    return !name.empty() && !salt.empty() && !group.empty() && !verifier.empty();
  }
};

}  // namespace base

#endif  // CASTLANE_BASE_PEER_USER_H
