#include "base/crypto/big_num.h"

#include <openssl/bn.h>

#include <climits>

namespace base {

BigNum::Context BigNum::Context::create() {
  Context context;
  context.reset(BN_CTX_new());
  return context;
}

BigNum::BigNum(const std::uint8_t* data, std::size_t size) {
  if (!data || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return;
  bignum_.reset(BN_bin2bn(data, static_cast<int>(size), nullptr));
}

BigNum BigNum::create() {
  BigNum number;
  number.reset(BN_new());
  return number;
}

BigNum BigNum::fromStdString(std::string_view bytes) {
  return BigNum(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

BigNum BigNum::fromByteArray(const ByteArray& bytes) {
  return BigNum(bytes.data(), bytes.size());
}

ByteArray BigNum::toByteArray() const {
  if (!bignum_) return {};
  ByteArray bytes(static_cast<std::size_t>(BN_num_bytes(bignum_.get())));
  if (bytes.empty()) return {};
  BN_bn2bin(bignum_.get(), bytes.data());
  return bytes;
}

std::string BigNum::toStdString() const { return base::toStdString(toByteArray()); }

}  // namespace base
