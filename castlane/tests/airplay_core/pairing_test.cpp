// The receiver's stored identity, pair-verify both ways round, and SRP-6a PIN pairing.
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "airplay/core/pair_identity.h"
#include "airplay/core/pair_session.h"
#include "airplay/core/state_directory.h"
#include "testsupport/loopback_services.h"

namespace zephcastlane::airplay_core {
namespace {

using zeph::testing::TemporaryFolder;

class PairingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStateDirectoryForTesting(folder_.path());
    logger_.SetSink([](void*, int, const char*) {}, nullptr);
    identity_ = PairIdentity::LoadOrCreate(logger_);
    ASSERT_TRUE(identity_);
  }
  void TearDown() override { SetStateDirectoryForTesting({}); }

  TemporaryFolder folder_;
  CoreLogger logger_;
  std::shared_ptr<PairIdentity> identity_;
};

TEST_F(PairingTest, IdentityIsStoredPrivatelyAndStableAcrossLoads) {
  const auto path = folder_.path() / "pairing-identity.ed25519";
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(PairIdentity::LoadOrCreate(logger_)->public_key(), identity_->public_key());
  EXPECT_EQ(identity_->PublicKeyHex().size(), 64u);

  // A damaged file is replaced by a fresh private one rather than used.
  std::ofstream(path, std::ios::trunc) << "short";
  ::chmod(path.c_str(), 0644);
  const auto fresh = PairIdentity::LoadOrCreate(logger_);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh->public_key(), identity_->public_key());
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

struct Client {
  crypto::X25519Key x = *crypto::X25519Key::Generate();
  crypto::Ed25519Key ed = *crypto::Ed25519Key::Generate();
  crypto::Key32 x_public = *x.RawPublic();
  crypto::Key32 ed_public = *ed.RawPublic();
};

std::vector<std::uint8_t> Join(const crypto::Key32& a, const crypto::Key32& b) {
  std::vector<std::uint8_t> out(a.begin(), a.end());
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

// The client's half of pair-verify; `swap` signs the two keys in the wrong order.
int VerifyAsClient(PairSession& session, const PairIdentity& identity, bool swap) {
  Client client;
  session.MarkSetUp();
  if (session.Handshake(client.x_public, client.ed_public) != 0) return -100;
  crypto::Key32 ephemeral;
  crypto::Signature encrypted;
  if (session.GetEphemeralPublicKey(&ephemeral) != 0 || session.GetSignature(&encrypted) != 0)
    return -101;
  const auto secret = *client.x.Derive(*crypto::X25519Key::FromRawPublic(ephemeral));
  auto aes = crypto::AesCtr::Create(crypto::DeriveKey16("Pair-Verify-AES-Key", secret),
                                    crypto::DeriveKey16("Pair-Verify-AES-IV", secret));
  crypto::Signature server_signature;
  aes->Encrypt(encrypted.data(), server_signature.data(), 64);
  if (!identity.key().Verify(Join(ephemeral, client.x_public), server_signature)) return -102;
  const auto signature = *client.ed.Sign(swap ? Join(ephemeral, client.x_public)
                                              : Join(client.x_public, ephemeral));
  crypto::Signature sent;
  aes->Encrypt(signature.data(), sent.data(), 64);
  return session.Finish(sent);
}

TEST_F(PairingTest, PairVerifyAcceptsTheRightOrderAndRefusesTheWrongOne) {
  PairSession good(identity_);
  EXPECT_EQ(VerifyAsClient(good, *identity_, false), 0);
  EXPECT_EQ(good.status(), PairSession::kVerified);
  crypto::Key32 secret;
  EXPECT_TRUE(good.GetSharedSecret(&secret));

  PairSession swapped(identity_);
  EXPECT_EQ(VerifyAsClient(swapped, *identity_, true), -2);
  EXPECT_NE(swapped.status(), PairSession::kVerified);
}

TEST_F(PairingTest, UnusablePeerKeysFailTheHandshakeWithoutEndingTheProcess) {
  PairSession session(identity_);
  session.MarkSetUp();
  const crypto::Key32 zero{};  // a low-order point: no shared secret
  Client client;
  EXPECT_EQ(session.Handshake(zero, client.ed_public), -1);
  EXPECT_EQ(session.Finish(crypto::Signature{}), -1) << "no handshake, nothing to finish";
  EXPECT_EQ(session.status(), PairSession::kSetUp);
}

// The client side of SRP-6a with the same group and hash.
std::vector<std::uint8_t> Sha1(const std::vector<std::vector<std::uint8_t>>& parts) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_sha1(), nullptr);
  for (const auto& part : parts) EVP_DigestUpdate(ctx, part.data(), part.size());
  std::vector<std::uint8_t> out(20);
  EVP_DigestFinal_ex(ctx, out.data(), nullptr);
  EVP_MD_CTX_free(ctx);
  return out;
}
std::vector<std::uint8_t> Bin(const BIGNUM* n, int pad = 0) {
  std::vector<std::uint8_t> out(pad ? pad : BN_num_bytes(n));
  BN_bn2binpad(n, out.data(), static_cast<int>(out.size()));
  return out;
}
BIGNUM* Num(const std::vector<std::uint8_t>& bytes) {
  return BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr);
}
std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(PairingTest, SrpPinPairingCompletesWithTheRightPinOnly) {
  PairSession session(identity_);
  std::vector<std::uint8_t> salt, public_b;
  EXPECT_EQ(session.SrpNewUser(std::string(25, 'u'), "1234", &salt, &public_b), -1);
  ASSERT_EQ(session.SrpNewUser("sender", "1234", &salt, &public_b), 0);
  ASSERT_EQ(salt.size(), 16u);

  // RFC 5054 2048-bit group, the same constants a sender uses.
  BIGNUM* n = nullptr;
  BN_hex2bn(&n,
            "AC6BDB41324A9A9BF166DE5E1389582FAF72B6651987EE07FC3192943DB56050A37329CBB4A099ED8193E0757767A13DD52312AB4B03310DCD7F48A9DA04FD50E8083969EDB767B0CF6095179A163AB3661A05FBD5FAAAE82918A9962F0B93B855F97993EC975EEAA80D740ADBF4FF747359D041D5C33EA71D281E446B14773BCA97B43A23FB801676BD207A436C6481F1D2B9078717461A5B9D32E688F87748544523B524B0D57D5EA77A2775D2ECFA032CFBDBF52FB3786160279004E57AE6AF874E7303CE53299CCC041C7BC308D82A5698F3A8D0C38271AE35F8E9DBFBB694B5C803D89F7AE435DE236D525F54759B65E372FCD68EF20FA7111F9E4AFF73");
  BIGNUM* g = BN_new();
  BN_set_word(g, 2);
  BN_CTX* ctx = BN_CTX_new();
  BIGNUM* k = Num(Sha1({Bin(n), Bin(g, 256)}));
  BIGNUM* a = BN_new();
  BN_rand(a, 256, -1, 0);
  BIGNUM* big_a = BN_new();
  BN_mod_exp(big_a, g, a, n, ctx);
  BIGNUM* big_b = Num(public_b);
  BIGNUM* u = Num(Sha1({Bin(big_a, 256), Bin(big_b, 256)}));
  BIGNUM* x = Num(Sha1({salt, Sha1({Text("sender:1234")})}));
  // S = (B - k g^x)^(a + u x) mod N
  BIGNUM *gx = BN_new(), *kgx = BN_new(), *base = BN_new(), *ux = BN_new(), *exponent = BN_new(),
         *s = BN_new();
  BN_mod_exp(gx, g, x, n, ctx);
  BN_mod_mul(kgx, k, gx, n, ctx);
  BN_mod_sub(base, big_b, kgx, n, ctx);
  BN_mul(ux, u, x, ctx);
  BN_add(exponent, a, ux);
  BN_mod_exp(s, base, exponent, n, ctx);
  auto key = Sha1({Bin(s), {0, 0, 0, 0}});
  const auto key2 = Sha1({Bin(s), {0, 0, 0, 1}});
  key.insert(key.end(), key2.begin(), key2.end());
  auto hn = Sha1({Bin(n)}), hg = Sha1({Bin(g)});
  for (int i = 0; i < 20; ++i) hn[i] ^= hg[i];
  const auto m1 = Sha1({hn, Sha1({Text("sender")}), salt, Bin(big_a), public_b, key});
  const auto expected_m2 = Sha1({Bin(big_a), m1, key});

  SrpServer::Proof m2{};
  auto wrong = m1;
  wrong[0] ^= 1;
  PairSession other(identity_);
  std::vector<std::uint8_t> other_salt, other_b;
  ASSERT_EQ(other.SrpNewUser("sender", "1234", &other_salt, &other_b), 0);
  EXPECT_EQ(other.SrpValidateProof(Bin(big_a), wrong, &m2), -1) << "a wrong proof is refused";

  ASSERT_EQ(session.SrpValidateProof(Bin(big_a), m1, &m2), 0);
  EXPECT_EQ(std::vector<std::uint8_t>(m2.begin(), m2.end()), expected_m2);

  // Step 3: the client's Ed25519 key under AES-GCM, ours back.
  const crypto::Key16 aes_key = crypto::DeriveKey16("Pair-Setup-AES-Key", key);
  crypto::Key16 iv = crypto::DeriveKey16("Pair-Setup-AES-IV", key);
  iv[15]++;
  Client client;
  crypto::Key16 tag;
  const auto sealed = *crypto::GcmEncrypt(client.ed_public, aes_key, iv, tag);
  std::array<std::uint8_t, 32> epk;
  std::copy(sealed.begin(), sealed.end(), epk.begin());
  ASSERT_EQ(session.SrpConfirmPairSetup(&epk, &tag), 0);
  iv[15]++;
  const auto ours = crypto::GcmDecrypt(epk, aes_key, iv, tag);
  ASSERT_TRUE(ours);
  EXPECT_TRUE(std::equal(ours->begin(), ours->end(), identity_->public_key().begin()));

  for (BIGNUM* number : {n, g, k, a, big_a, big_b, u, x, gx, kgx, base, ux, exponent, s}) BN_free(number);
  BN_CTX_free(ctx);
}

TEST(PinTest, RandomPinIsFourDigitsAndNeverZero) {
  for (int i = 0; i < 200; ++i) {
    const int pin = PairSession::RandomPin();
    EXPECT_GE(pin, 1);
    EXPECT_LE(pin, 9999);
  }
}

}  // namespace
}  // namespace zephcastlane::airplay_core
