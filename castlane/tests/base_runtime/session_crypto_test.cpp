#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/byte_array.h"
#include "base/crypto/session/key_pair.h"
#include "base/crypto/session/large_number_increment.h"
#include "base/crypto/session/message_decryptor_fake.h"
#include "base/crypto/session/message_decryptor_openssl.h"
#include "base/crypto/session/message_encryptor_fake.h"
#include "base/crypto/session/message_encryptor_openssl.h"
#include "log_capture.h"
#include "command_output.h"

namespace base {
namespace {

using zephcc::testing::LogCapture;
using zephcc::testing::runPython;

// RFC 7748, section 6.1.
constexpr char kAlicePrivate[] = "77076D0A7318A57D3C16C17251B26645DF4C2F87EBC0992AB177FBA51DB92C2A";
constexpr char kAlicePublic[] = "8520F0098930A754748B7DDCB43EF75A0DBF3A0D26381AF4EBA4A98EAA9B4E6A";
constexpr char kBobPrivate[] = "5DAB087E624A8A4B79E17F8B83800EE66F3BB1292618B6FD1C2F8B27FF88E0EB";
constexpr char kBobPublic[] = "DE9EDB7D7B7DC1B4D35B61C2ECE435373F8343C85B78674DADFC7E146F882B4F";
constexpr char kShared[] = "4A5D9D5BA4CE2DE1728E3BF480350F25E07E21C947D19E3376F09B3C1E161742";

TEST(KeyPair, MatchesTheRfc7748VectorsBothWays) {
  const KeyPair alice = KeyPair::fromPrivateKey(fromHex(kAlicePrivate));
  const KeyPair bob = KeyPair::fromPrivateKey(fromHex(kBobPrivate));
  ASSERT_TRUE(alice.isValid() && bob.isValid());
  EXPECT_EQ(toHex(alice.publicKey()), kAlicePublic);
  EXPECT_EQ(toHex(bob.publicKey()), kBobPublic);
  EXPECT_EQ(toHex(alice.privateKey()), kAlicePrivate);
  EXPECT_EQ(toHex(alice.sessionKey(bob.publicKey())), kShared);
  EXPECT_EQ(toHex(bob.sessionKey(alice.publicKey())), kShared);
}

TEST(KeyPair, FreshPairsAgreeAndSurviveTheirPrivateKey) {
  const KeyPair a = KeyPair::create(KeyPair::Type::X25519);
  const KeyPair b = KeyPair::create(static_cast<KeyPair::Type>(7));  // always X25519
  ASSERT_TRUE(a.isValid() && b.isValid());
  EXPECT_EQ(a.publicKey().size(), 32u);
  EXPECT_EQ(a.privateKey().size(), 32u);
  EXPECT_EQ(KeyPair::fromPrivateKey(a.privateKey()).publicKey(), a.publicKey());
  const ByteArray secret = a.sessionKey(b.publicKey());
  EXPECT_EQ(secret.size(), 32u);
  EXPECT_EQ(secret, b.sessionKey(a.publicKey()));
}

TEST(KeyPair, RefusedInputsGiveEmptyResults) {
  EXPECT_FALSE(KeyPair::fromPrivateKey({}).isValid());
  EXPECT_FALSE(KeyPair::fromPrivateKey(ByteArray(31, 1)).isValid());
  EXPECT_FALSE(KeyPair().isValid());
  const KeyPair pair = KeyPair::create(KeyPair::Type::X25519);
  {
    LogCapture log;
    EXPECT_TRUE(pair.sessionKey({}).empty());
    EXPECT_EQ(log.text(), "") << "an empty peer key is not logged";
  }
  LogCapture log;
  EXPECT_TRUE(pair.sessionKey(ByteArray(31, 9)).empty());
  EXPECT_NE(log.text().find("EVP_PKEY_new_raw_public_key failed"), std::string::npos);
}

TEST(LargeNumberIncrement, CarriesTowardTheFirstByteAndWraps) {
  struct Case {
    ByteArray before;
    ByteArray after;
  } cases[] = {
      {{0x00, 0x00}, {0x00, 0x01}},
      {{0x00, 0xFF}, {0x01, 0x00}},
      {{0x12, 0xFF, 0xFF}, {0x13, 0x00, 0x00}},
      {ByteArray(12, 0xFF), ByteArray(12, 0x00)},
  };
  for (Case& c : cases) {
    EXPECT_EQ(*largeNumberIncrement(&c.before), c.after);
  }
}

struct Suite {
  const char* name;
  std::unique_ptr<MessageEncryptor> (*encryptor)(const ByteArray&, const ByteArray&);
  std::unique_ptr<MessageDecryptor> (*decryptor)(const ByteArray&, const ByteArray&);
  const char* pythonClass;
};

const Suite kSuites[] = {
    {"AES-256-GCM", &MessageEncryptorOpenssl::createForAes256Gcm,
     &MessageDecryptorOpenssl::createForAes256Gcm, "AESGCM"},
    {"ChaCha20-Poly1305", &MessageEncryptorOpenssl::createForChaCha20Poly1305,
     &MessageDecryptorOpenssl::createForChaCha20Poly1305, "ChaCha20Poly1305"},
};

ByteArray seal(MessageEncryptor& encryptor, const ByteArray& plain) {
  ByteArray out(encryptor.encryptedDataSize(plain.size()));
  EXPECT_TRUE(encryptor.encrypt(plain.data(), plain.size(), out.data()));
  return out;
}

bool open(MessageDecryptor& decryptor, const ByteArray& sealed, ByteArray* plain) {
  plain->assign(decryptor.decryptedDataSize(sealed.size()), 0);
  return decryptor.decrypt(sealed.data(), sealed.size(), plain->data());
}

TEST(MessageEncryptor, ZeroKeyGcmTagOfAnEmptyMessageAndTheNextNonce) {
  auto encryptor = MessageEncryptorOpenssl::createForAes256Gcm(ByteArray(32, 0), ByteArray(12, 0));
  ASSERT_TRUE(encryptor);
  EXPECT_EQ(toHex(seal(*encryptor, {})), "530F8AFBC74536B9A963B4F1C4CB738B");
  // The second message uses the nonce 00..01.
  auto second = MessageEncryptorOpenssl::createForAes256Gcm(ByteArray(32, 0),
                                                            fromHex("000000000000000000000001"));
  EXPECT_EQ(seal(*encryptor, {}), seal(*second, {}));
}

// Both ciphers seal exactly as python3-cryptography does, with the tag moved to the front,
// for a run of messages with counting nonces (one starting just below a carry).
TEST(MessageEncryptor, MatchesPythonCryptographyTagFirst) {
  const ByteArray key = fromHex("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F");
  const ByteArray iv = fromHex("A0A1A2A3A4A5A6A7A8A9AAFE");
  const std::vector<ByteArray> messages = {
      {}, fromStdString("hello"), ByteArray(1000, 0x5A), fromStdString("after the carry")};
  const std::string script = R"(
import sys
from cryptography.hazmat.primitives.ciphers import aead
cipher = getattr(aead, sys.argv[1])(bytes.fromhex(sys.argv[2]))
nonce = int.from_bytes(bytes.fromhex(sys.argv[3]), 'big')
for message in sys.argv[4:]:
    sealed = cipher.encrypt(nonce.to_bytes(12, 'big'), bytes.fromhex(message), None)
    print('= ' + (sealed[-16:] + sealed[:-16]).hex().upper())
    nonce = (nonce + 1) % (1 << 96)
)";
  for (const Suite& suite : kSuites) {
    std::vector<std::string> args = {suite.pythonClass, toHex(key), toHex(iv)};
    for (const ByteArray& m : messages) args.push_back(toHex(m));
    const auto expected = runPython(script, args);
    if (!expected) GTEST_SKIP() << "python3 with the cryptography package is not installed";
    ASSERT_EQ(expected->size(), messages.size());
    auto encryptor = suite.encryptor(key, iv);
    auto decryptor = suite.decryptor(key, iv);
    ASSERT_TRUE(encryptor && decryptor) << suite.name;
    for (std::size_t i = 0; i < messages.size(); ++i) {
      const ByteArray sealed = seal(*encryptor, messages[i]);
      EXPECT_EQ(toHex(sealed), (*expected)[i]) << suite.name << " message " << i;
      ByteArray plain;
      ASSERT_TRUE(open(*decryptor, sealed, &plain)) << suite.name << " message " << i;
      EXPECT_EQ(plain, messages[i]);
    }
  }
}

TEST(MessageDecryptor, TamperedReorderedReplayedAndShortMessagesFailWithoutMovingTheNonce) {
  const ByteArray key(32, 0x42);
  const ByteArray iv(12, 0x07);
  for (const Suite& suite : kSuites) {
    auto encryptor = suite.encryptor(key, iv);
    auto decryptor = suite.decryptor(key, iv);
    ASSERT_TRUE(encryptor && decryptor);
    const ByteArray first = seal(*encryptor, fromStdString("first"));
    const ByteArray second = seal(*encryptor, fromStdString("second"));
    EXPECT_NE(seal(*encryptor, fromStdString("same")), seal(*encryptor, fromStdString("same")))
        << "each message has its own nonce";

    ByteArray plain;
    const ByteArray badTag = [&] {
      ByteArray copy = first;
      copy.front() ^= 1;
      return copy;
    }();
    const ByteArray badText = [&] {
      ByteArray copy = first;
      copy.back() ^= 1;
      return copy;
    }();
    for (const ByteArray* forged : {&badTag, &badText, &second}) {
      LogCapture log;
      EXPECT_FALSE(open(*decryptor, *forged, &plain)) << suite.name;
      EXPECT_NE(log.text().find("EVP_DecryptFinal_ex failed"), std::string::npos) << suite.name;
    }
    for (std::size_t size : {0u, 1u, 15u}) {
      const ByteArray shortMessage(size, 0);
      EXPECT_EQ(decryptor->decryptedDataSize(size), 0u);
      ByteArray out(1);
      EXPECT_FALSE(decryptor->decrypt(shortMessage.data(), size, out.data())) << size;
    }
    ASSERT_TRUE(open(*decryptor, first, &plain)) << "failures left the nonce in place";
    EXPECT_EQ(toStdString(plain), "first");
    EXPECT_FALSE(open(*decryptor, first, &plain)) << "a replay fails";
    ASSERT_TRUE(open(*decryptor, second, &plain));
    EXPECT_EQ(toStdString(plain), "second");
  }
}

TEST(MessageEncryptor, FactoriesRefuseOtherKeyAndIvSizes) {
  struct Case {
    std::size_t keySize;
    std::size_t ivSize;
  } cases[] = {{16, 12}, {32, 8}, {0, 0}, {33, 12}};
  for (const Suite& suite : kSuites) {
    for (const Case& c : cases) {
      LogCapture log;
      EXPECT_FALSE(suite.encryptor(ByteArray(c.keySize, 1), ByteArray(c.ivSize, 1)));
      EXPECT_FALSE(suite.decryptor(ByteArray(c.keySize, 1), ByteArray(c.ivSize, 1)));
      const std::string text = log.text();
      const std::string expected = "Key size:  " + std::to_string(c.keySize) +
                                   "  IV size:  " + std::to_string(c.ivSize);
      EXPECT_NE(text.find(expected), std::string::npos) << suite.name << ": " << text;
      EXPECT_NE(text.find("ERROR"), std::string::npos) << text;
    }
  }
}

TEST(MessageEncryptor, FakePairPassesMessagesThrough) {
  MessageEncryptorFake encryptor;
  MessageDecryptorFake decryptor;
  const ByteArray message = fromStdString("plain");
  EXPECT_EQ(encryptor.encryptedDataSize(5), 5u);
  EXPECT_EQ(decryptor.decryptedDataSize(5), 5u);
  ByteArray sealed(5);
  ByteArray opened(5);
  EXPECT_TRUE(encryptor.encrypt(message.data(), message.size(), sealed.data()));
  EXPECT_TRUE(decryptor.decrypt(sealed.data(), sealed.size(), opened.data()));
  EXPECT_EQ(sealed, message);
  EXPECT_EQ(opened, message);
}

}  // namespace
}  // namespace base
