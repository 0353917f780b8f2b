#include "common/encrypt_rsa.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/decoder.h>
#include <openssl/encoder.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstring>

#include "common/built_in_keys.h"

namespace {

constexpr int kPkcs1Overhead = 11;

using PkeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

RsaKey decode(const char* pem, const char* structure, int selection) {
  if (pem == nullptr) return nullptr;
  EVP_PKEY* key = nullptr;
  std::unique_ptr<OSSL_DECODER_CTX, decltype(&OSSL_DECODER_CTX_free)> decoder(
      OSSL_DECODER_CTX_new_for_pkey(&key, "PEM", structure, "RSA", selection, nullptr, nullptr),
      &OSSL_DECODER_CTX_free);
  if (!decoder) return nullptr;
  const auto* bytes = reinterpret_cast<const unsigned char*>(pem);
  std::size_t size = std::strlen(pem);
  if (OSSL_DECODER_from_data(decoder.get(), &bytes, &size) != 1) {
    EVP_PKEY_free(key);
    return nullptr;
  }
  return RsaKey(key);
}

enum class Operation { kEncrypt, kPublicDecrypt, kPrivateDecrypt };

PkeyContext makeContext(EVP_PKEY* key, Operation operation) {
  PkeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr), &EVP_PKEY_CTX_free);
  if (!context) return context;
  int ready = 0;
  switch (operation) {
    case Operation::kEncrypt: ready = EVP_PKEY_encrypt_init(context.get()); break;
    case Operation::kPublicDecrypt: ready = EVP_PKEY_verify_recover_init(context.get()); break;
    case Operation::kPrivateDecrypt: ready = EVP_PKEY_decrypt_init(context.get()); break;
  }
  if (ready != 1 || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1) {
    context.reset();
    return context;
  }
  if (operation == Operation::kPrivateDecrypt) {
    // A damaged block must fail rather than decrypt to substitute bytes: callers stop at
    // the first block that fails. Releases without this setting ignore it.
    EVP_PKEY_CTX_ctrl_str(context.get(), "rsa_pkcs1_implicit_rejection", "0");
  }
  return context;
}

bool runBlock(EVP_PKEY_CTX* context, Operation operation, unsigned char* out, std::size_t* outSize,
              const unsigned char* in, std::size_t inSize) {
  switch (operation) {
    case Operation::kEncrypt: return EVP_PKEY_encrypt(context, out, outSize, in, inSize) == 1;
    case Operation::kPublicDecrypt:
      return EVP_PKEY_verify_recover(context, out, outSize, in, inSize) == 1;
    case Operation::kPrivateDecrypt: return EVP_PKEY_decrypt(context, out, outSize, in, inSize) == 1;
  }
  return false;
}

// Decrypts consecutive blocks of at most the key size; keeps what decrypted before a
// failing block.
MallocBlock decryptBlocks(EVP_PKEY* key, Operation operation, const char* data, int length,
                          int& outLength) {
  outLength = 0;
  if (key == nullptr || data == nullptr || length <= 0) return nullptr;
  const int keySize = EVP_PKEY_get_size(key);
  if (keySize < 1) return nullptr;
  if (operation == Operation::kPublicDecrypt && length % keySize != 0) return nullptr;
  const PkeyContext context = makeContext(key, operation);
  if (!context) return nullptr;
  // Room for a whole block's output after the last plaintext, whatever the block gives.
  MallocBlock buffer(static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(length) + keySize, 1)));
  if (!buffer) return nullptr;
  const auto* in = reinterpret_cast<const unsigned char*>(data);
  std::size_t produced = 0;
  for (int offset = 0; offset < length; offset += keySize) {
    const std::size_t blockSize = static_cast<std::size_t>(std::min(keySize, length - offset));
    std::size_t written = static_cast<std::size_t>(keySize);
    if (!runBlock(context.get(), operation, buffer.get() + produced, &written, in + offset, blockSize)) {
      break;
    }
    produced += written;
  }
  if (produced == 0) return nullptr;
  outLength = static_cast<int>(produced);
  return buffer;
}

std::string bioText(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace

RsaKey EncryptRSA::createRSA(const char* pem) {
  return decode(pem, "SubjectPublicKeyInfo", EVP_PKEY_PUBLIC_KEY);
}

RsaKey EncryptRSA::createPriRSA(const char* pem) {
  return decode(pem, "type-specific", EVP_PKEY_KEYPAIR);
}

RsaKey EncryptRSA::createRSAWithPkeyDev(bool first) {
  return createRSA(createPKeyDevValidation(first).c_str());
}

RsaKey EncryptRSA::createRSAWithAesPkeyDev() {
  return createRSA(createAesPkeyDevValidation().c_str());
}

RsaKey EncryptRSA::createRSAWithPKeyForDriver() {
  return createRSA(createPKeyForDriver().c_str());
}

RsaKey EncryptRSA::createRSAWithDefaultKey() {
  return createRSA(createUserOperationLogKey().c_str());
}

MallocBlock EncryptRSA::Encrypt(EVP_PKEY* key, const char* data, int length, int& outLength) {
  outLength = 0;
  if (key == nullptr || data == nullptr || length <= 0) return nullptr;
  const int keySize = EVP_PKEY_get_size(key);
  const int chunk = keySize - kPkcs1Overhead;
  if (chunk < 1) return nullptr;
  const PkeyContext context = makeContext(key, Operation::kEncrypt);
  if (!context) return nullptr;
  const int blocks = (length + chunk - 1) / chunk;
  MallocBlock buffer(static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(blocks) * keySize)));
  if (!buffer) return nullptr;
  const auto* in = reinterpret_cast<const unsigned char*>(data);
  std::size_t produced = 0;
  for (int offset = 0; offset < length; offset += chunk) {
    std::size_t written = static_cast<std::size_t>(keySize);
    const std::size_t size = static_cast<std::size_t>(std::min(chunk, length - offset));
    if (!runBlock(context.get(), Operation::kEncrypt, buffer.get() + produced, &written, in + offset,
                  size)) {
      return nullptr;
    }
    produced += written;
  }
  outLength = static_cast<int>(produced);
  return buffer;
}

MallocBlock EncryptRSA::Decrypt(EVP_PKEY* key, const char* data, int length, int& outLength) {
  return decryptBlocks(key, Operation::kPublicDecrypt, data, length, outLength);
}

MallocBlock EncryptRSA::RsaPriDecrypt(EVP_PKEY* key, const char* data, int length, int& outLength) {
  return decryptBlocks(key, Operation::kPrivateDecrypt, data, length, outLength);
}

void EncryptRSA::GenerateRSAKey(std::string& publicPem, std::string& privatePem) {
  PkeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), &EVP_PKEY_CTX_free);
  std::unique_ptr<BIGNUM, decltype(&BN_free)> exponent(BN_new(), &BN_free);
  if (!context || !exponent || BN_set_word(exponent.get(), 3) != 1 ||
      EVP_PKEY_keygen_init(context.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), 2048) != 1 ||
      EVP_PKEY_CTX_set1_rsa_keygen_pubexp(context.get(), exponent.get()) != 1) {
    return;
  }
  EVP_PKEY* generated = nullptr;
  if (EVP_PKEY_keygen(context.get(), &generated) != 1) return;
  const RsaKey key(generated);

  Bio publicBio(BIO_new(BIO_s_mem()), &BIO_free);
  Bio privateBio(BIO_new(BIO_s_mem()), &BIO_free);
  if (!publicBio || !privateBio || PEM_write_bio_PUBKEY(publicBio.get(), key.get()) != 1 ||
      PEM_write_bio_PrivateKey_traditional(privateBio.get(), key.get(), nullptr, nullptr, 0,
                                           nullptr, nullptr) != 1) {
    return;
  }
  std::string publicText = bioText(publicBio.get());
  std::string privateText = bioText(privateBio.get());
  if (publicText.empty() || privateText.empty()) return;
  publicPem = std::move(publicText);
  privatePem = std::move(privateText);
}
