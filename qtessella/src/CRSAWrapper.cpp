// The exported interface hands out OpenSSL's RSA object, so this file alone reaches OpenSSL's
// deprecated RSA accessors to wrap it in an EVP key for the actual work.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "qtessella/CRSAWrapper.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <QFile>

#include <cstdlib>
#include <memory>

namespace {

struct EvpKeyFree {
  void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct EvpContextFree {
  void operator()(EVP_PKEY_CTX *context) const { EVP_PKEY_CTX_free(context); }
};
struct BioFree {
  void operator()(BIO *bio) const { BIO_free(bio); }
};
using EvpKey = std::unique_ptr<EVP_PKEY, EvpKeyFree>;
using EvpContext = std::unique_ptr<EVP_PKEY_CTX, EvpContextFree>;

std::string resourceText(const char *path) {
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// The PEM file as stored: marker, 64-character lines, marker, final line feed.
std::string keyInLines(const char *path) {
  std::string text = resourceText(path);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The same key with its Base64 body on one line.
std::string keyOnOneLine(const char *path) {
  const std::string text = keyInLines(path);
  const auto bodyStart = text.find('\n');
  const auto bodyEnd = text.rfind('\n');
  if (bodyStart == std::string::npos || bodyEnd <= bodyStart) return text;
  std::string body;
  for (char c : text.substr(bodyStart + 1, bodyEnd - bodyStart - 1)) {
    if (c != '\n') body.push_back(c);
  }
  return text.substr(0, bodyStart + 1) + body + text.substr(bodyEnd);
}

EvpKey wrap(rsa_st *rsa) {
  if (rsa == nullptr) return {};
  EvpKey key(EVP_PKEY_new());
  if (!key || EVP_PKEY_set1_RSA(key.get(), rsa) != 1) return {};
  return key;
}

// One RSA operation per block; the operation is initialised once per call.
template <typename Init, typename Operate>
unsigned char *runBlocks(rsa_st *rsa, unsigned char *data, int length, int &outLength,
                         int chunkLess, bool keepPartial, Init init, Operate operate) {
  outLength = 0;
  EvpKey key = wrap(rsa);
  if (!key || data == nullptr || length <= 0) return nullptr;
  const int keySize = EVP_PKEY_get_size(key.get());
  const int chunk = keySize - chunkLess;
  if (keySize <= 0 || chunk <= 0) return nullptr;
  if (chunkLess == 0 && length % keySize != 0) return nullptr;
  EvpContext context(EVP_PKEY_CTX_new(key.get(), nullptr));
  if (!context || init(context.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1) {
    return nullptr;
  }
  const int blocks = (length + chunk - 1) / chunk;
  auto *out = static_cast<unsigned char *>(std::malloc(size_t(blocks) * size_t(keySize)));
  if (out == nullptr) return nullptr;
  for (int offset = 0; offset < length; offset += chunk) {
    size_t produced = size_t(keySize);
    const int take = std::min(chunk, length - offset);
    if (operate(context.get(), out + outLength, &produced, data + offset, size_t(take)) != 1) {
      if (keepPartial && outLength > 0) return out;
      std::free(out);
      outLength = 0;
      return nullptr;
    }
    outLength += int(produced);
  }
  if (outLength == 0) {
    std::free(out);
    return nullptr;
  }
  return out;
}

}  // namespace

std::string createPKeyForSignDevlIPa() { return keyInLines(":/keys/sign_dev_ipa.pem"); }

std::string createPKeyDevValidation(bool first) {
  return keyOnOneLine(first ? ":/keys/dev_validation_1.pem" : ":/keys/dev_validation_2.pem");
}

std::string createPKeyQuonLog() { return keyInLines(":/keys/quon_log.pem"); }

std::string createPKeyForSignPost() { return keyOnOneLine(":/keys/sign_post.pem"); }

rsa_st *CRSAWrapper::createRSA(const char *pemText) {
  if (pemText == nullptr) return nullptr;
  const std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pemText, -1));
  if (!bio) return nullptr;
  return PEM_read_bio_RSA_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
}

unsigned char *CRSAWrapper::Encrypt(rsa_st *rsa, unsigned char *data, int length,
                                    int &outLength) {
  return runBlocks(rsa, data, length, outLength, 11, false, EVP_PKEY_encrypt_init,
                   EVP_PKEY_encrypt);
}

unsigned char *CRSAWrapper::Decrypt(rsa_st *rsa, unsigned char *data, int length,
                                    int &outLength) {
  return runBlocks(rsa, data, length, outLength, 0, true, EVP_PKEY_verify_recover_init,
                   EVP_PKEY_verify_recover);
}
