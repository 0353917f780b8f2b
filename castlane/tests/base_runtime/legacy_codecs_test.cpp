#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "base/base64_codec.h"
#include "base/byte_array.h"
#include "base/des_stream3.h"
#include "base/legacy_codec_keys.h"
#include "base/legacy_text_codecs.h"
#include "base/url_helper.h"
#include "command_output.h"

namespace base {
namespace {

using zephcc::testing::runPython;

constexpr char kTestBaseKey[] = "0123456789abcdefghijklmn_unused_";
constexpr char kTestLogKey[] = "nmlkjihgfedcba9876543210zzzzzzzz";

// The codecs read process-wide keys; each test sets its own and restores the defaults.
class LegacyCodecs : public ::testing::Test {
 protected:
  void SetUp() override { setLegacyCodecKeys({kTestBaseKey, kTestLogKey}); }
  void TearDown() override { setLegacyCodecKeys(defaultLegacyCodecKeys()); }
};

TEST_F(LegacyCodecs, DefaultKeysHaveTheExpectedForm) {
  for (const std::string& key : {defaultLegacyCodecKeys().base, defaultLegacyCodecKeys().log}) {
    EXPECT_EQ(key.size(), 32u) << key;
    for (char c : key) EXPECT_TRUE(std::isdigit(c) || std::islower(c) || c == '_') << key;
  }
  EXPECT_NE(defaultLegacyCodecKeys().base, defaultLegacyCodecKeys().log);
}

TEST_F(LegacyCodecs, EncodeDataPadsEveryLengthAndDecodeDataUndoesIt) {
  for (int length : {0, 1, 7, 8, 9, 64}) {
    const std::string plain(static_cast<std::size_t>(length), 'p');
    DESStream3 codec(kTestBaseKey);
    const auto sealed = codec.EncodeData(plain.data(), length);
    ASSERT_TRUE(sealed) << length;
    EXPECT_EQ(sealed->size(), static_cast<std::size_t>(length / 8 * 8 + 8)) << length;
    EXPECT_EQ(codec.GetEncodeLen(), static_cast<int>(sealed->size()));
    const auto opened = codec.DecodeData(sealed->data(), static_cast<int>(sealed->size()));
    ASSERT_TRUE(opened) << length;
    EXPECT_EQ(toStdString(*opened), plain);
    EXPECT_EQ(codec.GetEncodeLen(), length);
  }
}

TEST_F(LegacyCodecs, DecodeDataRefusesWhatThisCodecCannotHaveWritten) {
  DESStream3 codec(kTestBaseKey);
  const ByteArray block(16, 0x33);
  for (int length : {0, 1, 7, 9, 15}) {
    EXPECT_FALSE(codec.DecodeData(block.data(), length)) << length;
  }
  EXPECT_FALSE(codec.DecodeData(nullptr, 8));
  // A last decrypted byte above 8 is not padding: the wrong key, most of the time.
  const auto sealed = DESStream3("another key entirely....").EncodeData("some text", 9);
  ASSERT_TRUE(sealed);
  const auto opened = codec.DecodeData(sealed->data(), static_cast<int>(sealed->size()));
  EXPECT_TRUE(!opened || toStdString(*opened) != "some text");
}

// The same bytes as python3-cryptography's TripleDES in ECB mode over PKCS#7-padded input,
// with the key cut (or zero-padded) to 24 bytes.
TEST_F(LegacyCodecs, TripleDesMatchesPythonCryptography) {
  const std::string script = R"(
import sys
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
from cryptography.hazmat.primitives import padding
key = bytes.fromhex(sys.argv[1])[:24].ljust(24, b'\0')
for message in sys.argv[2:]:
    padder = padding.PKCS7(64).padder()
    data = padder.update(bytes.fromhex(message)) + padder.finalize()
    encryptor = Cipher(algorithms.TripleDES(key), modes.ECB()).encryptor()
    print('= ' + (encryptor.update(data) + encryptor.finalize()).hex().upper())
)";
  const std::vector<std::string> keys = {kTestBaseKey, "short key"};
  const std::vector<std::string> messages = {"", "a", "eight by", std::string(100, 'x')};
  for (const std::string& key : keys) {
    std::vector<std::string> args = {toHex(fromStdString(key))};
    for (const std::string& m : messages) args.push_back(toHex(fromStdString(m)));
    const auto expected = runPython(script, args);
    if (!expected) GTEST_SKIP() << "python3 with the cryptography package is not installed";
    ASSERT_EQ(expected->size(), messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
      DESStream3 codec(key);
      const auto sealed = codec.EncodeData(messages[i].data(), static_cast<int>(messages[i].size()));
      ASSERT_TRUE(sealed);
      EXPECT_EQ(toHex(*sealed), (*expected)[i]) << key << " / " << messages[i];
    }
  }
}

TEST_F(LegacyCodecs, CodecBase64BreaksLinesAndReadsShortGroups) {
  const ByteArray bytes57(57, 0xAB);
  const std::string text57 = DESStream3::Base64Encode(bytes57.data(), 57);
  EXPECT_EQ(text57.size(), 78u);
  EXPECT_EQ(text57.substr(76), "\r\n");
  const ByteArray bytes58(58, 0xAB);
  const std::string text58 = DESStream3::Base64Encode(bytes58.data(), 58);
  EXPECT_EQ(text58.size(), 82u);
  EXPECT_EQ(text58.substr(78), "qw==");
  EXPECT_EQ(DESStream3::Base64Decode(text58.data(), static_cast<int>(text58.size())), bytes58);

  struct Case {
    std::string text;
    std::string bytes;
  } cases[] = {
      {"QUJD\r\nQQ==", "ABCA"},
      {"QUJ", "AB"},        // a short last group gives what it holds
      {"QUJDQ", "ABC"},     // a lone character gives nothing
      {"QUI=", "AB"},
      {"Q===", "@"},        // "=" in the second place counts as 0
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toStdString(DESStream3::Base64Decode(c.text.data(), static_cast<int>(c.text.size()))),
              c.bytes)
        << c.text;
  }
}

TEST_F(LegacyCodecs, UrlCodecsRoundTripWithTheirKeys) {
  const std::string plain(60, 'z');  // long enough for a line break in the Base64 text
  const std::string encoded = URLEncoder_B64_3DES("ignored", plain.data(), 60);
  ASSERT_FALSE(encoded.empty());
  EXPECT_EQ(encoded.find_first_of("+/=\r\n"), std::string::npos) << encoded;
  EXPECT_NE(encoded.find("%0D%0A"), std::string::npos) << encoded;
  EXPECT_EQ(URLDecoder_B64_3DES("ignored", encoded), plain);
  EXPECT_EQ(URLDecoder_B64_3DES_Http(kTestBaseKey, encoded), plain) << "the same key, given";
  EXPECT_NE(URLDecoder_B64_3DES_Log("ignored", encoded), plain);

  const std::string logged = URLEncoder_B64_3DES_log("", "line", 4);
  EXPECT_EQ(URLEncoder_B64_3DES_Log("", "line", 4), logged);
  EXPECT_EQ(URLDecoder_B64_3DES_Log("", logged), "line");
  EXPECT_EQ(URLEncoder_B64_3DES_Http(kTestLogKey, "line", 4), logged);

  const std::string http = URLEncoder_B64_3DES_Http("peer key", "hello", 5);
  EXPECT_EQ(URLDecoder_B64_3DES_Http("peer key", http), "hello");
  EXPECT_NE(URLDecoder_B64_3DES_Http("wrong key", http), "hello");

  // Replacing the key changes what the built-in key variants write.
  setLegacyCodecKeys({"a different base key......", kTestLogKey});
  EXPECT_NE(URLEncoder_B64_3DES("ignored", plain.data(), 60), encoded);
  EXPECT_EQ(URLDecoder_B64_3DES("ignored", encoded), "");
}

TEST_F(LegacyCodecs, DecodersStopAtAZeroByteExceptTheBufferVariant) {
  const std::string plain("before\0after", 12);
  const std::string encoded = URLEncoder_B64_3DES("", plain.data(), 12);
  EXPECT_EQ(URLDecoder_B64_3DES("", encoded), "before");
  int length = -1;
  const auto whole = URLDecoder_B64_3DES("", encoded, &length);
  ASSERT_TRUE(whole);
  EXPECT_EQ(toStdString(*whole), plain);
  EXPECT_EQ(length, 12);
  EXPECT_FALSE(URLDecoder_B64_3DES("", "not%20the%20codec", &length));
  EXPECT_EQ(length, 0);

  const std::string base64 = Encoder_B64_3DES("", plain.data(), 12);
  EXPECT_EQ(base64.find('%'), std::string::npos);
  EXPECT_EQ(Decoder_B64_3DES("", base64), "before");
  EXPECT_EQ(B64_3DES("", "text"), Encoder_B64_3DES("", "text", 4));
  for (const char* garbage : {"", "%", "%%%", "QQ==", "????"}) {
    EXPECT_EQ(URLDecoder_B64_3DES("", garbage), "") << garbage;
    EXPECT_EQ(Decoder_B64_3DES("", garbage), "") << garbage;
  }
}

// The lenient Base64 and the URL codec as the composed codecs use them.
TEST(LegacyTextCodecs, Base64AndUrlEdgeCases) {
  struct Base64Case {
    std::string text;
    std::string bytes;
  } base64Cases[] = {
      {"QU\nJD", "ABC"}, {"QQ==", "A"}, {"QUJD=QUJD", "ABC"}, {"QUJD-QUJD", "ABC"},
      {"QUJ", "AB"},     {"Q", ""},     {"", ""},
  };
  for (const Base64Case& c : base64Cases) {
    EXPECT_EQ(Base64::Base64DecodeRaw(c.text.data(), c.text.data() + c.text.size()), c.bytes)
        << c.text;
  }
  EXPECT_EQ(Base64::Base64Encode("ABCD", 4), "QUJDRA==");

  EXPECT_EQ(UrlHelper::UrlEncode("a b/\xE4-_.~"), "a%20b%2F%E4-_.~");
  EXPECT_EQ(UrlHelper::UrlEncodeWithComponents("a=1&b=x+y"), "a=1&b=x+y");
  struct UrlCase {
    const char* text;
    std::string decoded;
  } urlCases[] = {
      {"%41%2f+", "A/+"}, {"%", "%"}, {"100%", "100%"}, {"%4", "%4"}, {"%zz", "%zz"},
  };
  for (const UrlCase& c : urlCases) EXPECT_EQ(UrlHelper::UrlDecode(c.text), c.decoded) << c.text;
}

TEST(XorEncryptDecrypt, RepeatsTheKeyAndUndoesItself) {
  char buffer[] = {0, 0, 0, 0, 0, 0, 0};
  xor_encrypt_decrypt("abc", buffer, 7);
  EXPECT_EQ(std::string(buffer, 7), "abcabca");
  xor_encrypt_decrypt("abc", buffer, 7);
  EXPECT_EQ(std::string(buffer, 7), std::string(7, '\0'));

  char text[] = "keep";
  xor_encrypt_decrypt("", text, 4);
  xor_encrypt_decrypt(nullptr, text, 4);
  EXPECT_STREQ(text, "keep") << "no key, no change";
}

}  // namespace
}  // namespace base
