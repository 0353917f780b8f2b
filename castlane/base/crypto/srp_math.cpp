#include "base/crypto/srp_math.h"

#include <openssl/bn.h>

#include "base/crypto/generic_hash.h"
#include "base/log_msg.h"
#include "base/string_util.h"
#include "base/utf_string_conversions.h"

namespace base {
namespace {

constexpr GenericHash::Type kHash = GenericHash::BLAKE2b512;

bool allValid(std::initializer_list<const BigNum*> numbers) {
  for (const BigNum* number : numbers) {
    if (!number->isValid()) return false;
  }
  return true;
}

// H(PAD(x) | PAD(y)), both padded to the byte length of N. x may be N itself (for k).
BigNum hashPaddedPair(const BigNum& x, const BigNum& y, const BigNum& N) {
  if (!allValid({&x, &y, &N})) return {};
  if (&x != &N && BN_ucmp(x.get(), N.get()) >= 0) return {};
  if (&y != &N && BN_ucmp(y.get(), N.get()) >= 0) return {};
  const int n = BN_num_bytes(N.get());
  if (n == 0) return {};
  ByteArray buffer(static_cast<std::size_t>(2 * n));
  if (BN_bn2binpad(x.get(), buffer.data(), n) != n) return {};
  if (BN_bn2binpad(y.get(), buffer.data() + n, n) != n) return {};
  return BigNum::fromByteArray(GenericHash::hash(kHash, buffer));
}

BigNum calc_k(const BigNum& N, const BigNum& g) { return hashPaddedPair(N, g, N); }

bool verifyModN(const BigNum& value, const BigNum& N) {
  if (!allValid({&value, &N})) return false;
  BigNum::Context context = BigNum::Context::create();
  BigNum remainder = BigNum::create();
  if (!context.isValid() || !remainder.isValid()) return false;
  if (BN_nnmod(remainder.get(), value.get(), N.get(), context.get()) != 1) return false;
  return !BN_is_zero(remainder.get());
}

}  // namespace

BigNum SrpMath::calc_u(const BigNum& A, const BigNum& B, const BigNum& N) {
  return hashPaddedPair(A, B, N);
}

BigNum SrpMath::calc_B(const BigNum& b, const BigNum& N, const BigNum& g, const BigNum& v) {
  if (!allValid({&b, &N, &g, &v})) return {};
  BigNum::Context context = BigNum::Context::create();
  BigNum gb = BigNum::create();
  BigNum kv = BigNum::create();
  BigNum B = BigNum::create();
  const BigNum k = calc_k(N, g);
  if (!context.isValid() || !allValid({&gb, &kv, &B, &k})) return {};
  if (BN_mod_exp(gb.get(), g.get(), b.get(), N.get(), context.get()) != 1 ||
      BN_mod_mul(kv.get(), k.get(), v.get(), N.get(), context.get()) != 1 ||
      BN_mod_add(B.get(), gb.get(), kv.get(), N.get(), context.get()) != 1) {
    return {};
  }
  return B;
}

BigNum SrpMath::calc_x(const BigNum& s, std::u16string_view I, const ByteArray& p) {
  if (!s.isValid() || I.empty() || p.empty()) return {};
  GenericHash hash(kHash);
  hash.addData(utf8FromUtf16(toLowerASCII(I)));
  hash.addData(std::string_view(":"));
  hash.addData(p);
  const ByteArray inner = hash.result();
  hash.reset();
  hash.addData(s.toByteArray());
  hash.addData(inner);
  return BigNum::fromByteArray(hash.result());
}

BigNum SrpMath::calc_x(const BigNum& s, std::u16string_view I, std::u16string_view p) {
  return calc_x(s, I, fromStdString(utf8FromUtf16(p)));
}

BigNum SrpMath::calc_A(const BigNum& a, const BigNum& N, const BigNum& g) {
  if (!allValid({&a, &N, &g})) return {};
  BigNum::Context context = BigNum::Context::create();
  BigNum A = BigNum::create();
  if (!context.isValid() || !A.isValid()) return {};
  if (BN_mod_exp(A.get(), g.get(), a.get(), N.get(), context.get()) != 1) return {};
  return A;
}

BigNum SrpMath::calcServerKey(const BigNum& A, const BigNum& v, const BigNum& u, const BigNum& b,
                              const BigNum& N) {
  if (!allValid({&A, &v, &u, &b, &N})) {
    LOG(WARNING) << "Invalid parameters";
    return {};
  }
  BigNum::Context context = BigNum::Context::create();
  BigNum vu = BigNum::create();
  BigNum base = BigNum::create();
  BigNum S = BigNum::create();
  if (!context.isValid() || !allValid({&vu, &base, &S})) return {};
  if (BN_mod_exp(vu.get(), v.get(), u.get(), N.get(), context.get()) != 1 ||
      BN_mod_mul(base.get(), A.get(), vu.get(), N.get(), context.get()) != 1 ||
      BN_mod_exp(S.get(), base.get(), b.get(), N.get(), context.get()) != 1) {
    return {};
  }
  return S;
}

BigNum SrpMath::calcClientKey(const BigNum& N, const BigNum& B, const BigNum& g, const BigNum& x,
                              const BigNum& a, const BigNum& u) {
  if (!allValid({&N, &B, &g, &x, &a, &u})) return {};
  BigNum::Context context = BigNum::Context::create();
  BigNum gx = BigNum::create();
  BigNum kgx = BigNum::create();
  BigNum base = BigNum::create();
  BigNum ux = BigNum::create();
  BigNum exponent = BigNum::create();
  BigNum S = BigNum::create();
  const BigNum k = calc_k(N, g);
  if (!context.isValid() || !allValid({&gx, &kgx, &base, &ux, &exponent, &S, &k})) return {};
  if (BN_mod_exp(gx.get(), g.get(), x.get(), N.get(), context.get()) != 1 ||
      BN_mod_mul(kgx.get(), k.get(), gx.get(), N.get(), context.get()) != 1 ||
      BN_mod_sub(base.get(), B.get(), kgx.get(), N.get(), context.get()) != 1 ||
      BN_mul(ux.get(), u.get(), x.get(), context.get()) != 1 ||
      BN_add(exponent.get(), a.get(), ux.get()) != 1 ||
      BN_mod_exp(S.get(), base.get(), exponent.get(), N.get(), context.get()) != 1) {
    return {};
  }
  return S;
}

bool SrpMath::verify_B_mod_N(const BigNum& B, const BigNum& N) { return verifyModN(B, N); }

bool SrpMath::verify_A_mod_N(const BigNum& A, const BigNum& N) { return verifyModN(A, N); }

BigNum SrpMath::calc_v(std::u16string_view I, std::u16string_view p, const BigNum& s,
                       const BigNum& N, const BigNum& g) {
  if (p.empty()) return {};
  return calc_v(I, fromStdString(utf8FromUtf16(p)), s, N, g);
}

BigNum SrpMath::calc_v(std::u16string_view I, const ByteArray& p, const BigNum& s,
                       const BigNum& N, const BigNum& g) {
  if (I.empty() || p.empty() || !allValid({&s, &N, &g})) return {};
  const BigNum x = calc_x(s, I, p);
  if (!x.isValid()) return {};
  BigNum::Context context = BigNum::Context::create();
  BigNum v = BigNum::create();
  if (!context.isValid() || !v.isValid()) return {};
  if (BN_mod_exp(v.get(), g.get(), x.get(), N.get(), context.get()) != 1) return {};
  return v;
}

}  // namespace base
