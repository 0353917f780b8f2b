#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <string>

#include "base/byte_array.h"
#include "base/crypto/big_num.h"
#include "base/crypto/generic_hash.h"
#include "base/crypto/openssl_util.h"
#include "base/crypto/random.h"
#include "log_capture.h"

namespace base {
namespace {

using zephcc::testing::LogCapture;

TEST(BigNum, ByteFormsAreMinimalBigEndian) {
  EXPECT_TRUE(BigNum().toByteArray().empty());
  EXPECT_TRUE(BigNum::create().toByteArray().empty()) << "zero has no bytes";
  EXPECT_FALSE(BigNum::fromByteArray({}).isValid());
  EXPECT_FALSE(BigNum(nullptr, 4).isValid());
  EXPECT_EQ(BigNum::fromByteArray({0x01, 0x00}).toByteArray(), (ByteArray{0x01, 0x00}));
  const BigNum one = BigNum::fromByteArray({0x00, 0x00, 0x01});
  EXPECT_EQ(one.toByteArray(), (ByteArray{0x01}));
  EXPECT_EQ(BigNum::fromStdString(std::string("\x00\xff", 2)).toStdString(), "\xff");

  BigNum moved = BigNum::fromByteArray({0x07});
  BigNum target = std::move(moved);
  EXPECT_FALSE(moved.isValid());  // NOLINT(bugprone-use-after-move): a moved-from value is empty
  EXPECT_EQ(target.toByteArray(), (ByteArray{0x07}));
}

TEST(GenericHash, PublishedDigestsAndReuseAfterReset) {
  EXPECT_EQ(toHex(GenericHash::hash(GenericHash::BLAKE2s256, std::string_view("abc"))),
            "508C5E8C327C14E2E1A72BA34EEB452F37458B209ED63A294D999B4C86675982");
  EXPECT_EQ(toHex(GenericHash::hash(GenericHash::SHA1, std::string_view())),
            "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
  struct Case {
    GenericHash::Type type;
    std::size_t size;
  } cases[] = {{GenericHash::SHA1, 20},   {GenericHash::BLAKE2b512, 64},
               {GenericHash::BLAKE2s256, 32}, {GenericHash::SHA224, 28},
               {GenericHash::SHA256, 32}, {GenericHash::SHA384, 48},
               {GenericHash::SHA512, 64}};
  for (const Case& c : cases) {
    GenericHash hash(c.type);
    hash.addData(std::string_view("part one "));
    hash.addData(ByteArray{'t', 'w', 'o'});
    const ByteArray first = hash.result();
    EXPECT_EQ(first.size(), c.size) << c.type;
    EXPECT_EQ(first, GenericHash::hash(c.type, std::string_view("part one two"))) << c.type;
    hash.reset();
    hash.addData("part one two", 12);
    EXPECT_EQ(hash.result(), first) << c.type;
  }
}

TEST(GenericHash, AnUnknownTypeGivesAnEmptyDigest) {
  for (int type : {0, 8, -1}) {
    GenericHash hash(static_cast<GenericHash::Type>(type));
    hash.addData(std::string_view("data"));
    EXPECT_TRUE(hash.result().empty()) << type;
  }
}

TEST(Random, FillsOnlyRealBuffers) {
  std::uint8_t buffer[8] = {};
  EXPECT_FALSE(Random::fillBuffer(nullptr, 8));
  EXPECT_FALSE(Random::fillBuffer(buffer, 0));
  EXPECT_EQ(ByteArray(buffer, buffer + 8), ByteArray(8, 0)) << "untouched";
  EXPECT_TRUE(Random::fillBuffer(buffer, sizeof(buffer)));
  EXPECT_EQ(Random::byteArray(33).size(), 33u);
  EXPECT_EQ(Random::string(17).size(), 17u);
  EXPECT_NE(Random::byteArray(32), Random::byteArray(32));
  EXPECT_NE(Random::number64(), Random::number64());
}

TEST(MemZero, ClearsTheBytesAndKeepsTheLength) {
  std::u16string secret = u"abcde";
  memZero(&secret);
  EXPECT_EQ(secret, std::u16string(5, u'\0'));
  std::string text = "secret";
  memZero(&text);
  EXPECT_EQ(text, std::string(6, '\0'));
  ByteArray bytes = {1, 2, 3};
  memZero(&bytes);
  EXPECT_EQ(bytes, ByteArray(3, 0));
  memZero(static_cast<std::string*>(nullptr));
  memZero(nullptr, 4);
}

TEST(CreateCipher, PreparesAnAeadContextOrNamesTheFailedStep) {
  const ByteArray key32(32, 0x11);
  EVP_CIPHER_CTX_ptr aes = createCipher(CipherType::AES256_GCM, CipherMode::ENCRYPT, key32, 12);
  ASSERT_TRUE(aes);
  EXPECT_EQ(EVP_CIPHER_CTX_get_iv_length(aes.get()), 12);
  EXPECT_EQ(EVP_CIPHER_CTX_is_encrypting(aes.get()), 1);
  EVP_CIPHER_CTX_ptr chacha =
      createCipher(CipherType::CHACHA20_POLY1305, CipherMode::DECRYPT, key32, 12);
  ASSERT_TRUE(chacha);
  EXPECT_EQ(EVP_CIPHER_CTX_is_encrypting(chacha.get()), 0);

  struct Case {
    const char* name;
    CipherType type;
    ByteArray key;
    const char* logged;
  } cases[] = {
      {"unknown type", static_cast<CipherType>(2), key32, "EVP_EncryptInit_ex failed"},
      {"short key", CipherType::AES256_GCM, ByteArray(16, 1),
       "EVP_CIPHER_CTX_set_key_length failed"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(createCipher(c.type, CipherMode::ENCRYPT, c.key, 12)) << c.name;
    const std::string text = log.text();
    EXPECT_NE(text.find(c.logged), std::string::npos) << c.name << ": " << text;
    EXPECT_NE(text.find("WARNING"), std::string::npos) << c.name << ": " << text;
  }
}

}  // namespace
}  // namespace base
