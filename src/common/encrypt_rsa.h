#ifndef ZEPH_COMMON_ENCRYPT_RSA_H
#define ZEPH_COMMON_ENCRYPT_RSA_H

#include <openssl/evp.h>

#include <memory>
#include <string>

#include "common/malloc_block.h"

struct EvpPkeyDeleter {
  void operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }
};
// An RSA key object; null when a key could not be read or made.
using RsaKey = std::unique_ptr<EVP_PKEY, EvpPkeyDeleter>;

// RSA in the form the web services and the peer key exchange speak: PKCS#1 v1.5 padding,
// the input cut into blocks of key size - 11 bytes, the ciphertext blocks concatenated.
// Neither logs nor throws; a missing key or a failure gives null with out-length 0.
class EncryptRSA {
 public:
  // A SubjectPublicKeyInfo PEM text ("PUBLIC KEY") holding an RSA key.
  static RsaKey createRSA(const char* pem);
  // A PKCS#1 PEM text ("RSA PRIVATE KEY").
  static RsaKey createPriRSA(const char* pem);

  // The deployment's public keys (see built_in_keys.h).
  static RsaKey createRSAWithPkeyDev(bool first);
  static RsaKey createRSAWithAesPkeyDev();
  static RsaKey createRSAWithPKeyForDriver();
  // The user operation log's key: the one the deployment names for it, else the
  // request-key wrapping key.
  static RsaKey createRSAWithDefaultKey();

  // Public-key encryption; null for an empty input or when any block fails.
  static MallocBlock Encrypt(EVP_PKEY* key, const char* data, int length, int& outLength);
  // Public-key decryption of whole key-size blocks.
  static MallocBlock Decrypt(EVP_PKEY* key, const char* data, int length, int& outLength);
  // Private-key decryption; at the first block that fails it stops and returns what was
  // decrypted before, or null when nothing was.
  static MallocBlock RsaPriDecrypt(EVP_PKEY* key, const char* data, int length, int& outLength);

  // A 2048-bit key pair with public exponent 3 (what the peers expect): the public key as
  // SubjectPublicKeyInfo PEM, the private key as unencrypted PKCS#1 PEM. When generation
  // fails both outputs keep their previous content.
  static void GenerateRSAKey(std::string& publicPem, std::string& privatePem);
};

#endif  // ZEPH_COMMON_ENCRYPT_RSA_H
