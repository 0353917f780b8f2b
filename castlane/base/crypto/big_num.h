#ifndef CASTLANE_BASE_CRYPTO_BIG_NUM_H
#define CASTLANE_BASE_CRYPTO_BIG_NUM_H

#include <openssl/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/byte_array.h"
#include "base/crypto/openssl_util.h"

namespace base {

// An owned non-negative big integer, or nothing. Its byte forms are unsigned big-endian
// without leading zeros; zero and nothing both give no bytes.
class BigNum {
 public:
  // An owned scratch context for big-integer arithmetic.
  class Context {
   public:
    Context() = default;
    static Context create();
    BN_CTX* get() const { return context_.get(); }
    void reset(BN_CTX* context = nullptr) { context_.reset(context); }
    BN_CTX* release() { return context_.release(); }
    bool isValid() const { return context_ != nullptr; }

   private:
    std::unique_ptr<BN_CTX, BIGNUM_CTX_Deleter> context_;
  };

  BigNum() = default;
  // The big-endian value of the bytes; nothing for null or no bytes.
  BigNum(const std::uint8_t* data, std::size_t size);

  // A new integer of value zero.
  static BigNum create();
  static BigNum fromStdString(std::string_view bytes);
  static BigNum fromByteArray(const ByteArray& bytes);

  std::string toStdString() const;
  ByteArray toByteArray() const;

  BIGNUM* get() const { return bignum_.get(); }
  void reset(BIGNUM* bignum = nullptr) { bignum_.reset(bignum); }
  BIGNUM* release() { return bignum_.release(); }
  bool isValid() const { return bignum_ != nullptr; }
  explicit operator bool() const { return isValid(); }

 private:
  std::unique_ptr<BIGNUM, BIGNUM_Deleter> bignum_;
};

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_BIG_NUM_H
