// RSA public-key helpers on OpenSSL: the library's built-in public keys as PEM text,
// encryption for the key's owner and recovery of data signed with the matching private key.
#pragma once

#include <string>

#include "qtessella/qtessella_export.h"

struct rsa_st;

// Each returns a 1024-bit RSA public key (SubjectPublicKeyInfo) in PEM form without a final
// line feed; the keys ship in the library's resources.
QTESSELLA_EXPORT std::string createPKeyForSignDevlIPa();
QTESSELLA_EXPORT std::string createPKeyDevValidation(bool first);
QTESSELLA_EXPORT std::string createPKeyQuonLog();
QTESSELLA_EXPORT std::string createPKeyForSignPost();

class QTESSELLA_EXPORT CRSAWrapper {
 public:
  CRSAWrapper() = default;

  // OpenSSL's RSA object for a PEM public key, or null; release it with RSA_free.
  static rsa_st *createRSA(const char *pemText);
  // PKCS #1 v1.5 (block type 2) encryption in key-sized blocks; a malloc buffer or null.
  static unsigned char *Encrypt(rsa_st *rsa, unsigned char *data, int length, int &outLength);
  // Recovers data encrypted with the private key (PKCS #1 v1.5 block type 1); a malloc buffer
  // or null.
  static unsigned char *Decrypt(rsa_st *rsa, unsigned char *data, int length, int &outLength);
};
