#include "base/records/user.h"

#include "proto/router_admin.pb.h"

#include <cwctype>

#include "base/crypto/big_num.h"
#include "base/crypto/random.h"
#include "base/crypto/srp_constants.h"
#include "base/crypto/srp_math.h"
#include "base/utf_string_conversions.h"

namespace base {
namespace {

constexpr std::size_t kMaxLength = 64;
constexpr std::size_t kMinSafePasswordLength = 8;
constexpr std::size_t kSaltSize = 64;
constexpr char kDefaultGroup[] = "4096";

bool isLetterOrDigit(char16_t unit) { return std::iswalnum(static_cast<wint_t>(unit)) != 0; }

BigNum bigNumOf(const SrpBytes& bytes) { return BigNum(bytes.data, bytes.size); }

}  // namespace

const User User::kInvalidUser;

bool User::isValidUserName(std::u16string_view name) {
  if (name.empty() || name.size() > kMaxLength) return false;
  for (char16_t unit : name) {
    if (isLetterOrDigit(unit)) continue;
    if (unit == u'-' || unit == u'.' || unit == u'@' || unit == u'_') continue;
    return false;
  }
  return true;
}

bool User::isValidPassword(std::u16string_view password) {
  return !password.empty() && password.size() <= kMaxLength;
}

bool User::isSafePassword(std::u16string_view password) {
  if (password.size() < kMinSafePasswordLength) return false;
  bool upper = false;
  bool lower = false;
  bool digit = false;
  for (char16_t unit : password) {
    upper |= std::iswupper(static_cast<wint_t>(unit)) != 0;
    lower |= std::iswlower(static_cast<wint_t>(unit)) != 0;
    digit |= unit >= u'0' && unit <= u'9';
  }
  return upper && lower && digit;
}

User User::create(std::u16string_view name, std::u16string_view password) {
  if (name.empty() || password.empty()) return kInvalidUser;
  const std::optional<SrpNgPair> pair = pairByGroup(kDefaultGroup);
  if (!pair) return kInvalidUser;

  User user;
  user.name = std::u16string(name);
  user.group = kDefaultGroup;
  user.salt = Random::byteArray(kSaltSize);
  const BigNum v = SrpMath::calc_v(name, password, BigNum::fromByteArray(user.salt),
                                   bigNumOf(pair->N), bigNumOf(pair->g));
  user.verifier = v.toByteArray();
  if (user.verifier.empty()) return kInvalidUser;
  return user;
}

User User::parseFrom(const proto::User& message) {
  User user;
  user.entryId = message.entry_id();
  user.name = utf16FromUtf8(message.name());
  user.group = message.group();
  user.salt = fromStdString(message.salt());
  user.verifier = fromStdString(message.verifier());
  user.sessions = message.sessions();
  user.flags = message.flags();
  return user;
}

proto::User User::serialize() const {
  proto::User message;
  message.set_entry_id(entryId);
  message.set_name(utf8FromUtf16(name));
  message.set_group(group);
  message.set_salt(toStdString(salt));
  message.set_verifier(toStdString(verifier));
  message.set_sessions(sessions);
  message.set_flags(flags);
  return message;
}

}  // namespace base
