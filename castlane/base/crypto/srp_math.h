#ifndef CASTLANE_BASE_CRYPTO_SRP_MATH_H
#define CASTLANE_BASE_CRYPTO_SRP_MATH_H

#include <string_view>

#include "base/byte_array.h"
#include "base/crypto/big_num.h"

namespace base {

// SRP-6a arithmetic as RFC 5054 states it, with this system's choices a peer must share: H is
// BLAKE2b-512, the user name has its ASCII letters lowered and enters x as UTF-8, and the salt
// enters x in its minimal big-endian form. k = H(N | PAD(g)). Every function returns an empty
// BigNum (or false) when an input is missing or a step fails.
class SrpMath {
 public:
  SrpMath() = delete;

  // u = H(PAD(A) | PAD(B)); fails when A or B is not below N.
  static BigNum calc_u(const BigNum& A, const BigNum& B, const BigNum& N);
  // B = (g^b + k*v) mod N
  static BigNum calc_B(const BigNum& b, const BigNum& N, const BigNum& g, const BigNum& v);
  // x = H(s | H(lower(I) | ":" | p))
  static BigNum calc_x(const BigNum& s, std::u16string_view I, const ByteArray& p);
  static BigNum calc_x(const BigNum& s, std::u16string_view I, std::u16string_view p);
  // A = g^a mod N
  static BigNum calc_A(const BigNum& a, const BigNum& N, const BigNum& g);
  // S = (A * v^u)^b mod N
  static BigNum calcServerKey(const BigNum& A, const BigNum& v, const BigNum& u, const BigNum& b,
                              const BigNum& N);
  // S = (B - k * g^x)^(a + u*x) mod N
  static BigNum calcClientKey(const BigNum& N, const BigNum& B, const BigNum& g, const BigNum& x,
                              const BigNum& a, const BigNum& u);
  // True when both are present and the value mod N is not zero.
  static bool verify_B_mod_N(const BigNum& B, const BigNum& N);
  static bool verify_A_mod_N(const BigNum& A, const BigNum& N);
  // v = g^x mod N
  static BigNum calc_v(std::u16string_view I, std::u16string_view p, const BigNum& s,
                       const BigNum& N, const BigNum& g);
  static BigNum calc_v(std::u16string_view I, const ByteArray& p, const BigNum& s,
                       const BigNum& N, const BigNum& g);
};

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_SRP_MATH_H
