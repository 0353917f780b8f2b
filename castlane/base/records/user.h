#ifndef CASTLANE_BASE_RECORDS_USER_H
#define CASTLANE_BASE_RECORDS_USER_H

#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_array.h"

namespace proto {
class User;
}  // namespace proto

namespace base {

// An account a server checks with SRP without ever holding the password: name, SRP group,
// salt and verifier v = g^x mod N. Stored and exchanged as proto::User.
struct User {
  // 1 to 64 units, each a letter, a digit or one of "-", ".", "@", "_".
  static bool isValidUserName(std::u16string_view name);
  // 1 to 64 units of any kind.
  static bool isValidPassword(std::u16string_view password);
  // At least 8 units with an upper-case letter, a lower-case letter and a digit 0-9.
  static bool isSafePassword(std::u16string_view password);

  // A new account in the 4096-bit group with a fresh 64-byte salt; the empty account when the
  // name or password is empty or the verifier cannot be computed. The rules above are the
  // caller's to apply.
  static User create(std::u16string_view name, std::u16string_view password);

  static User parseFrom(const proto::User& message);
  proto::User serialize() const;

  bool isValid() const {
    return !name.empty() && !salt.empty() && !group.empty() && !verifier.empty();
  }

  bool operator==(const User&) const = default;

  static const User kInvalidUser;

  std::int64_t entryId = 0;
  std::u16string name;
  std::string group;  // the SRP group, e.g. "4096"
  ByteArray salt;
  ByteArray verifier;
  std::uint32_t sessions = 0;  // bit set of granted session types
  std::uint32_t flags = 1;     // bit 0: may log in with SRP
};

}  // namespace base

#endif  // CASTLANE_BASE_RECORDS_USER_H
