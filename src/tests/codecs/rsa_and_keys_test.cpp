// Deployment keys, the RSA codec, the composite text encoders and MD5 fingerprints.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/built_in_keys.h"
#include "common/encrypt_rsa.h"
#include "common/text_encoders.h"
#include "config/deployment_config.h"
#include "tests/fixtures/test_deployment.h"

namespace {

using namespace std::string_literals;
using zeph::testing::TestKey;
using zeph::testing::testKey;

constexpr char kBegin[] = "-----BEGIN PUBLIC KEY-----\n";
constexpr char kEnd[] = "-----END PUBLIC KEY-----";

class KeysTest : public testing::Test {
 protected:
  zeph::testing::TestDeployment deployment_;
};

std::string block(EVP_PKEY* key, const std::string& data, int& length) {
  const MallocBlock out = EncryptRSA::Encrypt(key, data.data(), static_cast<int>(data.size()), length);
  return out ? std::string(reinterpret_cast<const char*>(out.get()), static_cast<std::size_t>(length))
             : std::string();
}

TEST(ShippedDeploymentTest, HoldsWellFormedKeysAndTheDeliveredSymmetricKeys) {
  ASSERT_TRUE(DeploymentConfig::useFile(ZEPH_SHIPPED_DEPLOYMENT_FILE));
  const auto config = DeploymentConfig::current();
  for (const std::string* body : {&config->deviceValidationKey1, &config->deviceValidationKey2,
                                  &config->requestKeyWrappingKey, &config->accountParameterKey}) {
    EXPECT_EQ(body->size(), 216u);
  }
  EXPECT_EQ(defaultEncryptKey(), "qmvtwoxr58k3znhu7pesy2jd6fcw4ltb");
  EXPECT_EQ(logEncryptKey(), "7308qtvozu5926rekxwanhjdpmgcyl41");
  for (const RsaKey& key : {EncryptRSA::createRSAWithPkeyDev(true), EncryptRSA::createRSAWithPkeyDev(false),
                            EncryptRSA::createRSAWithAesPkeyDev(), EncryptRSA::createRSAWithPKeyForDriver()}) {
    ASSERT_TRUE(key);
    EXPECT_EQ(EVP_PKEY_get_size(key.get()), 128);
  }
}

TEST_F(KeysTest, PublicKeyTextsHaveTheirStoredForms) {
  const std::string first = createPKeyDevValidation(true);
  const std::string second = createPKeyDevValidation(false);
  EXPECT_NE(first, second);
  for (const std::string& pem : {first, second}) {
    ASSERT_EQ(pem.rfind(kBegin, 0), 0u);
    ASSERT_EQ(pem.substr(pem.size() - std::string(kEnd).size()), kEnd);
    // 64, 64, 64 and 24 characters, each line ended by a line break.
    const std::string body = pem.substr(std::string(kBegin).size(),
                                        pem.size() - std::string(kBegin).size() - std::string(kEnd).size());
    EXPECT_EQ(body.size(), 220u);
    EXPECT_EQ(body[64], '\n');
    EXPECT_EQ(body[129], '\n');
    EXPECT_EQ(body[194], '\n');
    EXPECT_EQ(body.back(), '\n');
  }
  for (const std::string& pem : {createAesPkeyDevValidation(), createPKeyForDriver()}) {
    EXPECT_EQ(pem.size(), std::string(kBegin).size() + 217 + std::string(kEnd).size());
  }
  for (const RsaKey& key : {EncryptRSA::createRSA(first.c_str()), EncryptRSA::createRSA(second.c_str())}) {
    ASSERT_TRUE(key);
    EXPECT_EQ(EVP_PKEY_get_size(key.get()), 128);
  }
}

TEST_F(KeysTest, UserOperationLogKeyIsTheWrappingKeyUnlessNamed) {
  EXPECT_EQ(createUserOperationLogKey(), createAesPkeyDevValidation());
  zeph::testing::TestDeploymentOptions options;
  options.userOperationLogKey = testKey(TestKey::kAccountParameter).publicBody;
  zeph::testing::TestDeployment named(options);
  EXPECT_EQ(createUserOperationLogKey(), createPKeyForDriver());
  EXPECT_TRUE(EncryptRSA::createRSAWithDefaultKey());
}

TEST_F(KeysTest, PemParsingAcceptsOnlyTheExpectedForms) {
  const std::string& privatePem = testKey(TestKey::kRequestKeyWrapping).privatePem;
  EXPECT_FALSE(EncryptRSA::createRSA(privatePem.c_str()));  // a private key is no public key
  EXPECT_FALSE(EncryptRSA::createRSA(testKey(TestKey::kRequestKeyWrapping).publicBody.c_str()));
  EXPECT_FALSE(EncryptRSA::createRSA(""));
  EXPECT_FALSE(EncryptRSA::createRSA(nullptr));
  EXPECT_TRUE(EncryptRSA::createPriRSA(privatePem.c_str()));
  EXPECT_FALSE(EncryptRSA::createPriRSA(createAesPkeyDevValidation().c_str()));
}

TEST_F(KeysTest, EncryptionCutsBlocksOfKeySizeLessEleven) {
  const RsaKey key = EncryptRSA::createRSAWithAesPkeyDev();
  ASSERT_TRUE(key);
  const struct {
    std::size_t input;
    int output;
  } cases[] = {{0, 0}, {1, 128}, {117, 128}, {118, 256}, {234, 256}, {235, 384}};
  for (const auto& c : cases) {
    int length = -1;
    const std::string cipher = block(key.get(), std::string(c.input, 'p'), length);
    EXPECT_EQ(length, c.output) << c.input;
    EXPECT_EQ(cipher.size(), static_cast<std::size_t>(c.output)) << c.input;
  }
  int length = -1;
  EXPECT_FALSE(EncryptRSA::Encrypt(nullptr, "x", 1, length));
  EXPECT_EQ(length, 0);
}

TEST_F(KeysTest, PrivateDecryptionKeepsWhatDecryptedBeforeADamagedBlock) {
  const RsaKey publicKey = EncryptRSA::createRSAWithAesPkeyDev();
  const RsaKey privateKey = EncryptRSA::createPriRSA(testKey(TestKey::kRequestKeyWrapping).privatePem.c_str());
  ASSERT_TRUE(publicKey && privateKey);
  std::string message(200, '\0');
  for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<char>(i);
  int length = 0;
  std::string cipher = block(publicKey.get(), message, length);
  ASSERT_EQ(length, 256);

  int plainLength = 0;
  MallocBlock plain = EncryptRSA::RsaPriDecrypt(privateKey.get(), cipher.data(), 256, plainLength);
  ASSERT_TRUE(plain);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(plain.get()), static_cast<std::size_t>(plainLength)), message);

  cipher[200] ^= 0x55;  // inside the second block
  plain = EncryptRSA::RsaPriDecrypt(privateKey.get(), cipher.data(), 256, plainLength);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plainLength, 117);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(plain.get()), 117), message.substr(0, 117));

  cipher[10] ^= 0x55;  // the first block too: nothing decrypts
  EXPECT_FALSE(EncryptRSA::RsaPriDecrypt(privateKey.get(), cipher.data(), 256, plainLength));
  EXPECT_EQ(plainLength, 0);
  EXPECT_FALSE(EncryptRSA::RsaPriDecrypt(nullptr, cipher.data(), 256, plainLength));
}

TEST_F(KeysTest, PublicDecryptionNeedsWholeBlocks) {
  const RsaKey key = EncryptRSA::createRSAWithAesPkeyDev();
  int length = -1;
  const std::string cipher(200, 'x');
  EXPECT_FALSE(EncryptRSA::Decrypt(key.get(), cipher.data(), 200, length));
  EXPECT_EQ(length, 0);
}

TEST(GeneratedKeysTest, PairRoundTripsAndFailureLeavesOutputsAlone) {
  std::string publicPem = "old public";
  std::string privatePem = "old private";
  EncryptRSA::GenerateRSAKey(publicPem, privatePem);
  const RsaKey publicKey = EncryptRSA::createRSA(publicPem.c_str());
  const RsaKey privateKey = EncryptRSA::createPriRSA(privatePem.c_str());
  ASSERT_TRUE(publicKey && privateKey);
  EXPECT_EQ(EVP_PKEY_get_size(publicKey.get()), 256);
  BIGNUM* exponent = nullptr;
  ASSERT_EQ(EVP_PKEY_get_bn_param(publicKey.get(), "e", &exponent), 1);
  EXPECT_EQ(BN_get_word(exponent), 3u);  // what the peers expect
  BN_free(exponent);

  const std::string message(500, 'm');
  const std::string encoded = Eecoder_B64_RSA(publicKey.get(), message.data(), 500);
  EXPECT_EQ(Decoder_B64_RSA(privateKey.get(), encoded.data(), static_cast<int>(encoded.size())), message);
}

TEST_F(KeysTest, CompositeEncodersChainTheCodecs) {
  const RsaKey publicKey = EncryptRSA::createRSAWithAesPkeyDev();
  const RsaKey privateKey = EncryptRSA::createPriRSA(testKey(TestKey::kRequestKeyWrapping).privatePem.c_str());
  const std::string sessionKey = "abcdefghijklmnopqrstuvwxyz012345";

  const std::string plain = Eecoder_B64_RSA(publicKey.get(), sessionKey.data(), 32);
  EXPECT_EQ(plain.size(), 172u);
  const std::string wrapped = URLEncoder_B64_RSA(publicKey.get(), sessionKey.data(), 32);
  EXPECT_EQ(wrapped.find_first_of("+/="), std::string::npos);
  EXPECT_NE(wrapped.find("%3D"), std::string::npos);  // 128 bytes always end in one "="

  const std::string withZeros = "a\0b\0\0c"s;
  const std::string encoded = Eecoder_B64_RSA(publicKey.get(), withZeros.data(), 6);
  EXPECT_EQ(Decoder_B64_RSA(privateKey.get(), encoded.data(), static_cast<int>(encoded.size())), withZeros);

  EXPECT_EQ(URLEncoder_B64_RSA(publicKey.get(), "", 0), "");
  EXPECT_EQ(Eecoder_B64_RSA(nullptr, "x", 1), "");
  EXPECT_EQ(Decoder_B64_RSA(privateKey.get(), "@@@@", 4), "");
  EXPECT_EQ(URLEncoder_B64("", 0), "");
  EXPECT_EQ(URLEncoder_B64("\xFB\xFF", 2), "%2B%2F8%3D");
}

TEST(Md5Test, TextAndFileDigestsAgreeExceptForEmptyInput) {
  zeph::testing::TemporaryFolder folder;
  const std::string path = (folder.path() / "data.bin").string();
  // Longer than one 2096-byte read, with zero bytes.
  std::string content = "abc";
  std::ofstream(path, std::ios::binary) << content;
  EXPECT_EQ(get_text_md5(content), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(get_file_md5_ex(path), "900150983cd24fb0d6963f7d28e17f72");

  content.assign(5000, '\0');
  content += "tail";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(content.data(), static_cast<std::streamsize>(content.size()));
  EXPECT_EQ(get_file_md5_ex(path), get_text_md5(content));

  std::ofstream(path, std::ios::trunc).close();
  EXPECT_EQ(get_text_md5(""), "");
  EXPECT_EQ(get_file_md5_ex(path), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(get_file_md5_ex((folder.path() / "missing").string()), "");
}

}  // namespace
