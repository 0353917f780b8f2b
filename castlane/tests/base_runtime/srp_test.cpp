#define OPENSSL_SUPPRESS_DEPRECATED  // SRP_get_default_gN: the reference table of the groups
#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <openssl/srp.h>

#include <string>

#include "base/byte_array.h"
#include "base/crypto/big_num.h"
#include "base/crypto/random.h"
#include "base/crypto/srp_constants.h"
#include "base/crypto/srp_math.h"
#include "base/utf_string_conversions.h"
#include "command_output.h"
#include "log_capture.h"

namespace base {
namespace {

using zephcc::testing::runPython;

BigNum bigNumOf(const SrpBytes& bytes) { return BigNum(bytes.data, bytes.size); }

ByteArray bytesOf(const SrpBytes& bytes) { return ByteArray(bytes.data, bytes.data + bytes.size); }

ByteArray bytesOf(const BIGNUM* number) {
  ByteArray bytes(static_cast<std::size_t>(BN_num_bytes(number)));
  BN_bn2bin(number, bytes.data());
  return bytes;
}

BigNum plus(const BigNum& a, long delta) {
  BigNum sum = BigNum::create();
  BN_copy(sum.get(), a.get());
  if (delta >= 0) {
    BN_add_word(sum.get(), static_cast<BN_ULONG>(delta));
  } else {
    BN_sub_word(sum.get(), static_cast<BN_ULONG>(-delta));
  }
  return sum;
}

const char* const kGroupNames[] = {"1024", "1536", "2048", "3072", "4096", "6144", "8192"};

TEST(SrpGroups, EqualTheRfc5054TableOfOpenssl) {
  const SrpNgPair* constants[] = {&kSrpNgPair_1024, &kSrpNgPair_1536, &kSrpNgPair_2048,
                                  &kSrpNgPair_3072, &kSrpNgPair_4096, &kSrpNgPair_6144,
                                  &kSrpNgPair_8192};
  for (std::size_t i = 0; i < std::size(kGroupNames); ++i) {
    const SRP_gN* reference = SRP_get_default_gN(kGroupNames[i]);
    ASSERT_NE(reference, nullptr) << kGroupNames[i];
    const std::optional<SrpNgPair> pair = pairByGroup(kGroupNames[i]);
    ASSERT_TRUE(pair) << kGroupNames[i];
    EXPECT_EQ(bytesOf(pair->N), bytesOf(reference->N)) << kGroupNames[i];
    EXPECT_EQ(bytesOf(pair->g), bytesOf(reference->g)) << kGroupNames[i];
    EXPECT_EQ(pair->N.data, constants[i]->N.data);
    EXPECT_EQ(pair->N.size * 8, std::stoul(kGroupNames[i]));
    EXPECT_EQ(pair->g.size, 1u);
  }
  EXPECT_EQ(pairByGroup("4096")->N.data[0], 0xFF);
  EXPECT_EQ(pairByGroup("4096")->g.data[0], 5);
  for (const char* unknown : {"04096", "409", "512", "", "40960", "abcd"}) {
    EXPECT_FALSE(pairByGroup(unknown)) << unknown;
  }
}

TEST(SrpMath, XLowersOnlyAsciiLettersAndTakesTheMinimalSalt) {
  const BigNum salt = BigNum::fromByteArray({0x01, 0x02, 0x03});
  const BigNum paddedSalt = BigNum::fromByteArray({0x00, 0x01, 0x02, 0x03});
  const ByteArray x = SrpMath::calc_x(salt, u"Alice", fromStdString("pw")).toByteArray();
  ASSERT_EQ(x.size(), 64u);
  EXPECT_EQ(SrpMath::calc_x(salt, u"aLICE", fromStdString("pw")).toByteArray(), x);
  EXPECT_EQ(SrpMath::calc_x(paddedSalt, u"alice", u"pw").toByteArray(), x)
      << "UTF-16 password as UTF-8, leading zero of the salt dropped";
  EXPECT_NE(SrpMath::calc_x(salt, u"\u00c4lice", u"pw").toByteArray(),
            SrpMath::calc_x(salt, u"\u00e4lice", u"pw").toByteArray());
  EXPECT_NE(SrpMath::calc_x(salt, u"alice", u"pW").toByteArray(), x);
  EXPECT_FALSE(SrpMath::calc_x(salt, u"", u"pw").isValid());
  EXPECT_FALSE(SrpMath::calc_x(salt, u"alice", u"").isValid());
  EXPECT_FALSE(SrpMath::calc_x(BigNum(), u"alice", u"pw").isValid());
  const SrpNgPair group = kSrpNgPair_1024;
  EXPECT_FALSE(SrpMath::calc_v(u"", u"pw", salt, bigNumOf(group.N), bigNumOf(group.g)).isValid());
  EXPECT_FALSE(SrpMath::calc_v(u"alice", u"", salt, bigNumOf(group.N), bigNumOf(group.g)).isValid());
}

TEST(SrpMath, UAndModChecksRejectValuesOutsideTheGroup) {
  const BigNum N = bigNumOf(kSrpNgPair_2048.N);
  const BigNum small = BigNum::fromByteArray({0x05});
  EXPECT_FALSE(SrpMath::calc_u(plus(N, 0), small, N).isValid()) << "A equal to N";
  EXPECT_FALSE(SrpMath::calc_u(small, plus(N, 1), N).isValid());
  EXPECT_EQ(SrpMath::calc_u(plus(N, -1), small, N).toByteArray().size(), 64u);
  EXPECT_FALSE(SrpMath::calc_u(small, BigNum(), N).isValid());

  EXPECT_FALSE(SrpMath::verify_B_mod_N(N, N));
  EXPECT_FALSE(SrpMath::verify_B_mod_N(BigNum::create(), N));
  EXPECT_TRUE(SrpMath::verify_B_mod_N(plus(N, 1), N));
  EXPECT_FALSE(SrpMath::verify_A_mod_N(BigNum(), N));
  EXPECT_TRUE(SrpMath::verify_A_mod_N(small, N));

  zephcc::testing::LogCapture log;
  EXPECT_FALSE(SrpMath::calcServerKey(small, BigNum(), small, small, N).isValid());
  EXPECT_NE(log.text().find("Invalid parameters"), std::string::npos);
}

// Client and server reach one premaster secret in every group.
TEST(SrpMath, ClientAndServerAgreeInEveryGroup) {
  for (const char* name : kGroupNames) {
    const SrpNgPair group = *pairByGroup(name);
    const BigNum N = bigNumOf(group.N);
    const BigNum g = bigNumOf(group.g);
    const BigNum s = BigNum::fromByteArray(Random::byteArray(32));
    const BigNum v = SrpMath::calc_v(u"User.Name@host", u"secret \u00e9", s, N, g);
    const BigNum a = BigNum::fromByteArray(Random::byteArray(32));
    const BigNum b = BigNum::fromByteArray(Random::byteArray(32));
    const BigNum A = SrpMath::calc_A(a, N, g);
    const BigNum B = SrpMath::calc_B(b, N, g, v);
    ASSERT_TRUE(SrpMath::verify_A_mod_N(A, N) && SrpMath::verify_B_mod_N(B, N)) << name;
    const BigNum u = SrpMath::calc_u(A, B, N);
    const BigNum x = SrpMath::calc_x(s, u"user.name@HOST", u"secret \u00e9");
    const BigNum clientKey = SrpMath::calcClientKey(N, B, g, x, a, u);
    const BigNum serverKey = SrpMath::calcServerKey(A, v, u, b, N);
    ASSERT_TRUE(clientKey.isValid()) << name;
    EXPECT_EQ(clientKey.toByteArray(), serverKey.toByteArray()) << name;
    const BigNum wrongX = SrpMath::calc_x(s, u"user.name@host", u"Secret \u00e9");
    EXPECT_NE(SrpMath::calcClientKey(N, B, g, wrongX, a, u).toByteArray(),
              serverKey.toByteArray())
        << name;
  }
}

// Every value of one exchange equals what an independent implementation of the same rules
// computes (BLAKE2b-512, PAD to the length of N, k = H(N | PAD(g)), ASCII-only lowering of the
// name, minimal salt), so a peer built from those rules interoperates; the agreement test above
// cannot see a formula both sides get wrong alike.
TEST(SrpMath, EveryValueMatchesAnIndependentComputation) {
  const std::string script = R"(
import sys, hashlib
N = int(sys.argv[1], 16); g = int(sys.argv[2], 16); salt = bytes.fromhex(sys.argv[3])
name = bytes.fromhex(sys.argv[4]).decode(); password = bytes.fromhex(sys.argv[5])
a = int(sys.argv[6], 16); b = int(sys.argv[7], 16)
H = lambda data: int.from_bytes(hashlib.blake2b(data).digest(), 'big')
size = (N.bit_length() + 7) // 8
pad = lambda v: v.to_bytes(size, 'big')
minimal = lambda v: v.to_bytes((v.bit_length() + 7) // 8, 'big')
lowered = ''.join(chr(ord(c) + 32) if 'A' <= c <= 'Z' else c for c in name)
inner = hashlib.blake2b(lowered.encode() + b':' + password).digest()
x = H(minimal(int.from_bytes(salt, 'big')) + inner)
v = pow(g, x, N); k = H(pad(N) + pad(g))
A = pow(g, a, N); B = (pow(g, b, N) + k * v) % N; u = H(pad(A) + pad(B))
S = pow(A * pow(v, u, N) % N, b, N)
for value in (x, v, A, B, u, S):
    print('= ' + minimal(value).hex().upper())
)";
  const std::u16string name = u"Alice.\u00c4RGER@Host";
  const std::u16string password = u"p\u00e4ss w0rd";
  const ByteArray salt = fromHex("00C0FFEE0123456789ABCDEF");
  const ByteArray a = fromHex("7E57A11CE0000000000000000000000000000000000000000000000000000001");
  const ByteArray b = fromHex("0B0B000000000000000000000000000000000000000000000000000000000005");
  for (const char* groupName : {"1024", "3072"}) {
    const SrpNgPair group = *pairByGroup(groupName);
    const auto expected = runPython(
        script, {toHex(bytesOf(group.N)), toHex(bytesOf(group.g)), toHex(salt),
                 toHex(fromStdString(utf8FromUtf16(name))),
                 toHex(fromStdString(utf8FromUtf16(password))), toHex(a), toHex(b)});
    if (!expected) GTEST_SKIP() << "python3 is not installed";
    ASSERT_EQ(expected->size(), 6u);

    const BigNum N = bigNumOf(group.N);
    const BigNum g = bigNumOf(group.g);
    const BigNum s = BigNum::fromByteArray(salt);
    const BigNum x = SrpMath::calc_x(s, name, password);
    const BigNum v = SrpMath::calc_v(name, password, s, N, g);
    const BigNum A = SrpMath::calc_A(BigNum::fromByteArray(a), N, g);
    const BigNum B = SrpMath::calc_B(BigNum::fromByteArray(b), N, g, v);
    const BigNum u = SrpMath::calc_u(A, B, N);
    const BigNum clientKey = SrpMath::calcClientKey(N, B, g, x, BigNum::fromByteArray(a), u);
    const BigNum serverKey = SrpMath::calcServerKey(A, v, u, BigNum::fromByteArray(b), N);
    const char* labels[] = {"x", "v", "A", "B", "u", "S"};
    const BigNum* values[] = {&x, &v, &A, &B, &u, &clientKey};
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(toHex(values[i]->toByteArray()), (*expected)[i]) << groupName << " " << labels[i];
    }
    EXPECT_EQ(toHex(serverKey.toByteArray()), (*expected)[5]) << groupName << " server S";
  }
}

}  // namespace
}  // namespace base
