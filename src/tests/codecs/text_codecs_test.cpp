// Base64, percent-encoding, AES and the 3DES log encoding.
#include <gtest/gtest.h>

#include <string>

#include "base/aes_wrapper.h"
#include "base/base64_codec.h"
#include "base/url_helper.h"
#include "common/aes_wrapper.h"
#include "common/des_stream_encrypt.h"
#include "common/encrypt_3des.h"
#include "common/encrypt_base64.h"
#include "common/encrypt_url_helper.h"
#include "tests/fixtures/test_deployment.h"

namespace {

using namespace std::string_literals;

const std::string kKey = "0123456789abcdef0123456789abcdef";

std::string decodeRaw(const std::string& text) {
  return EncryptBase64::Base64DecodeRaw(text.data(), text.data() + text.size());
}

TEST(Base64Test, EncodesStandardAlphabetWithPadding) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"", ""}, {"A", "QQ=="}, {"AB", "QUI="}, {"ABC", "QUJD"}, {"\xFB\xFF\xBF", "+/+/"},
      {"\0\0"s, "AAA="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncryptBase64::Base64Encode(c.bytes.data(), static_cast<int>(c.bytes.size())), c.text);
    EXPECT_EQ(base::Base64::Base64EncodeRaw(c.bytes.data(), c.bytes.data() + c.bytes.size()), c.text);
  }
  EXPECT_EQ(EncryptBase64::Base64Encode(nullptr, 4), "");
}

TEST(Base64Test, DecodingSkipsBlanksAndStopsOutsideTheAlphabet) {
  struct Case {
    std::string text;
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"QUJD", "ABC", "whole group"},
      {"QU\nJD", "ABC", "line break inside"},
      {" Q U J D\r\n", "ABC", "blanks and CR LF"},
      {"QQ==", "A", "two symbols give one byte, padding ends"},
      {"QUI=QUJD", "AB", "nothing after the first ="},
      {"QUJD-QUJD", "ABC", "a byte outside the alphabet ends decoding"},
      {"QUJDQ", "ABC", "a single leftover symbol gives nothing"},
      {"!QUJD", "", "the first byte above blank is outside the alphabet"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeRaw(c.text), c.bytes) << c.why;
    EXPECT_EQ(base::Base64::Base64DecodeRaw(c.text.data(), c.text.data() + c.text.size()), c.bytes)
        << c.why;
  }
  EXPECT_EQ(EncryptBase64::Base64Decode(nullptr, 3), "");
  const char text[] = "QUJD";
  EXPECT_EQ(EncryptBase64::Base64DecodeRaw(text + 3, text), "");  // begin after end
}

TEST(UrlCodecTest, EncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(EncryptUrlHelper::UrlEncode("AZaz09-_.~"), "AZaz09-_.~");
  EXPECT_EQ(EncryptUrlHelper::UrlEncode("a b/c~"), "a%20b%2Fc~");
  EXPECT_EQ(EncryptUrlHelper::UrlEncode("\xE4&=+"), "%E4%26%3D%2B");
  EXPECT_EQ(EncryptUrlHelper::UrlEncode("\0"s), "%00");
  EXPECT_EQ(EncryptUrlHelper::UrlEncodeWithComponents("a=1&b=x+y z"), "a=1&b=x+y%20z");
  EXPECT_EQ(base::UrlHelper::UrlEncodeWithComponents("k=v&w+x"), "k=v&w+x");
  EXPECT_EQ(EncryptUrlHelper::char2hex('\xAB'), "AB");
  EXPECT_EQ(EncryptUrlHelper::char2hex('\x0f'), "0F");
}

TEST(UrlCodecTest, DecodingDiffersOnlyInPlus) {
  struct Case {
    const char* text;
    std::string program;  // EncryptUrlHelper: "+" is a space
    std::string base;     // base::UrlHelper: "+" stays
  };
  const Case cases[] = {
      {"a+b", "a b", "a+b"},
      {"%4a%4A", "JJ", "JJ"},
      {"100%", "100%", "100%"},
      {"%4", "%4", "%4"},
      {"%zz", "%zz", "%zz"},
      {"%2B+", "+ ", "++"},
      {"%E4%B8%AD", "\xE4\xB8\xAD", "\xE4\xB8\xAD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncryptUrlHelper::UrlDecode(c.text), c.program) << c.text;
    EXPECT_EQ(base::UrlHelper::UrlDecode(c.text), c.base) << c.text;
  }
  EXPECT_EQ(hex_char_to_value('7'), 7);
  EXPECT_EQ(hex_char_to_value('c'), 12);
  EXPECT_EQ(hex_char_to_value('F'), 15);
  EXPECT_EQ(hex_char_to_value('g'), 255);
}

// Vectors made with `openssl enc -aes-256-ecb|-aes-256-cbc -K <hex of kKey> | base64`.
TEST(AesCodecTest, MatchesOpensslVectors) {
  using encryptbase::CAESWrapper;
  EXPECT_EQ(CAESWrapper::base64_aes_256_ecb_encrypt(kKey, "hello world"), "KatcdPi766sYQPaO+G5kXA==");
  EXPECT_EQ(CAESWrapper::base64_aes_256_ecb_encrypt(kKey, "0123456789abcdef"),
            "+DyaYNwM25ghn3nW1dsWNYqjYkH96N8FTcMlxsaVuJ4=");  // a whole padding block
  EXPECT_EQ(CAESWrapper::aes_256_ecb_encrypt(kKey, "").size(), 16u);
  EXPECT_EQ(CAESWrapper::base64_aes_256_ecb_encrypt(kKey, ""), "iqNiQf3o3wVNwyXGxpW4ng==");
  EXPECT_EQ(CAESWrapper::base64_aes_256_ecb_decrypt(kKey, "iqNiQf3o3wVNwyXGxpW4ng=="), "");
  EXPECT_EQ(CAESWrapper::base64_aes_256_ecb_decrypt(kKey, "KatcdPi766sYQPaO+G5kXA=="), "hello world");
  const std::string cbc = CAESWrapper::aes_256_cbc_encrypt(kKey, "fedcba9876543210", "hello world");
  EXPECT_EQ(EncryptBase64::Base64Encode(cbc.data(), static_cast<int>(cbc.size())),
            "zcYI6cjzLxFQQXA/uBntGw==");
}

TEST(AesCodecTest, FailuresGiveEmptyText) {
  using encryptbase::CAESWrapper;
  const struct {
    std::string text;
    const char* why;
  } cases[] = {
      {"", "empty text"},
      {"!KatcdPi766sYQPaO+G5kXA==", "first byte outside the alphabet"},
      {"KatcdPi766sYQPaO+G5k", "15 bytes: not whole blocks"},
      {"AAAAAAAAAAAAAAAAAAAAAA==", "bad padding"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CAESWrapper::base64_aes_256_ecb_decrypt(kKey, c.text), "") << c.why;
  }
  EXPECT_EQ(CAESWrapper::base64_aes_256_ecb_decrypt("ffffffffffffffffffffffffffffffff",
                                                    "KatcdPi766sYQPaO+G5kXA=="),
            "");
  EXPECT_EQ(CAESWrapper::aes_256_ecb_encrypt("short key", "x"), "");
  EXPECT_EQ(CAESWrapper::aes_256_cbc_encrypt(kKey, "short iv", "x"), "");
}

TEST(AesCodecTest, UrlFormsRoundTripAndDifferInPlusHandling) {
  const std::string plain = "{\"k\":\"\xE4\xB8\xAD v\"}";
  const std::string encoded = encryptbase::CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(kKey, plain);
  EXPECT_EQ(encoded, base::CAESWrapper::urlencoder_base64_aes_256_ecb_encrypt(kKey, plain));
  EXPECT_EQ(encoded.find_first_of("+/="), std::string::npos);
  EXPECT_EQ(encryptbase::CAESWrapper::urldecoder_base64_aes_256_ecb_decrypt(kKey, encoded), plain);
  EXPECT_EQ(base::CAESWrapper::urldecoder_base64_aes_256_ecb_decrypt(kKey, encoded), plain);

  // A raw "+" in the text: the base decoder reads it as Base64, the program's as a space,
  // which ends Base64 decoding early.
  const std::string raw = "+DyaYNwM25ghn3nW1dsWNYqjYkH96N8FTcMlxsaVuJ4=";
  EXPECT_EQ(base::CAESWrapper::urldecoder_base64_aes_256_ecb_decrypt(kKey, raw), "0123456789abcdef");
  EXPECT_EQ(encryptbase::CAESWrapper::urldecoder_base64_aes_256_ecb_decrypt(kKey, raw),
            encryptbase::CAESWrapper::base64_aes_256_ecb_decrypt(kKey, " " + raw.substr(1)));
}

TEST(AesCodecTest, DefaultKeyVariantsUseTheDeploymentKey) {
  zeph::testing::TestDeployment deployment;
  const std::string text = encryptbase::CAESWrapper::base64_aes_256_ecb_encrypt_with_default_pkey("hello world");
  EXPECT_EQ(text, "KatcdPi766sYQPaO+G5kXA==");  // the test file's default key is kKey
  EXPECT_EQ(encryptbase::CAESWrapper::base64_aes_256_ecb_decrypt_with_default_pkey(text), "hello world");
}

TEST(DesStreamTest, PadsToWholeBlocksAndUnpadsByTheLastByte) {
  DESStreamEncrypt codec(0, "abcdefghijklmnopqrstuvwx01234567");
  const MallocBlock eight = codec.EncodeData("ABCDEFGH", 8);
  ASSERT_TRUE(eight);
  EXPECT_EQ(codec.resultLength(), 16);  // a whole block of padding
  // `openssl enc -des-ede3 -K <hex of the first 24 key bytes>` pads the same way.
  EXPECT_EQ(DESStreamEncrypt::Base64Encode(eight.get(), 16), "56W8lvKU8aUVQI1v4VgFow==");

  ASSERT_TRUE(codec.EncodeData("", 0));
  EXPECT_EQ(codec.resultLength(), 8);

  const MallocBlock plain = codec.DecodeData(eight.get(), 16);
  ASSERT_TRUE(plain);
  EXPECT_EQ(codec.resultLength(), 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.get())), "ABCDEFGH");

  EXPECT_FALSE(codec.DecodeData(eight.get(), 12));  // not whole blocks
  EXPECT_EQ(codec.resultLength(), 0);
  const unsigned char nothing[1] = {0};
  EXPECT_FALSE(codec.DecodeData(nothing, 0));  // empty: no last byte to read
  EXPECT_EQ(codec.resultLength(), 0);
}

TEST(DesStreamTest, ShortKeyIsPaddedWithZeroBytes) {
  DESStreamEncrypt shortKey(0, "abc");
  DESStreamEncrypt zeroPadded(0, std::string("abc") + std::string(21, '\0'));
  const MallocBlock a = shortKey.EncodeData("payload", 7);
  const MallocBlock b = zeroPadded.EncodeData("payload", 7);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(a.get()), 8), std::string(reinterpret_cast<char*>(b.get()), 8));
}

TEST(DesStreamTest, LineBrokenBase64) {
  const std::string bytes57(57, 'x');
  const std::string bytes56(56, 'x');
  const auto* d57 = reinterpret_cast<const unsigned char*>(bytes57.data());
  const std::string text57 = DESStreamEncrypt::Base64Encode(d57, 57);
  EXPECT_EQ(text57.size(), 78u);
  EXPECT_EQ(text57.substr(76), "\r\n");
  const std::string text56 =
      DESStreamEncrypt::Base64Encode(reinterpret_cast<const unsigned char*>(bytes56.data()), 56);
  EXPECT_EQ(text56.size(), 76u);
  EXPECT_EQ(text56.back(), '=');

  int count = 0;
  EXPECT_EQ(DESStreamEncrypt::Base64Decode(text57.data(), static_cast<int>(text57.size()), count), bytes57);
  EXPECT_EQ(count, 57);
  EXPECT_EQ(DESStreamEncrypt::Base64Decode("QQ==", 4, count), "A");
  EXPECT_EQ(count, 1);
}

TEST(LogEncodingTest, EncodesWithTheDeploymentLogKey) {
  zeph::testing::TestDeployment deployment;
  // 8 bytes give 16 bytes of ciphertext: 24 Base64 characters, padding as %3D%3D.
  const std::string eight = Encrypt3DES::URLEncoder_B64_3DES_Log("ABCDEFGH", 8);
  EXPECT_EQ(eight, "56W8lvKU8aUVQI1v4VgFow%3D%3D");
  EXPECT_EQ(Encrypt3DES::URLDecoder_B64_3DES_Log(eight), "ABCDEFGH");

  const std::string record(56, 'r');
  const std::string long56 = Encrypt3DES::URLEncoder_B64_3DES_Log(record.data(), 56);
  EXPECT_NE(long56.find("%0D%0A"), std::string::npos);
  EXPECT_EQ(Encrypt3DES::URLDecoder_B64_3DES_Log(long56), record);
  EXPECT_EQ(long56.find_first_of("+/=\r\n"), std::string::npos);

  // Cut at the first zero byte.
  const std::string withZero = "ab\0cd"s;
  EXPECT_EQ(Encrypt3DES::URLDecoder_B64_3DES_Log(
                Encrypt3DES::URLEncoder_B64_3DES_Log(withZero.data(), 5)),
            "ab");
}

TEST(LogEncodingTest, DecodingFailuresGiveEmptyText) {
  zeph::testing::TestDeployment deployment;
  EXPECT_EQ(Encrypt3DES::URLDecoder_B64_3DES_Log("QUJDREVGRw%3D%3D"), "");  // 7 bytes
  EXPECT_EQ(Encrypt3DES::URLDecoder_B64_3DES_Log(""), "");
  // Under another key the last byte comes out above 8 (checked for this vector).
  zeph::testing::TestDeploymentOptions other;
  other.logEncryptKey = "zyxwvutsrqponmlkjihgfedcba987654";
  const std::string encoded = Encrypt3DES::URLEncoder_B64_3DES_Log("ABCDEFGH", 8);
  zeph::testing::TestDeployment otherDeployment(other);
  EXPECT_EQ(Encrypt3DES::URLDecoder_B64_3DES_Log(encoded), "");
}

}  // namespace
