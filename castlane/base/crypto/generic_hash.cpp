#include "base/crypto/generic_hash.h"

#include <openssl/evp.h>

#include "base/check.h"
#include "base/log_msg.h"

namespace base {
namespace {

const EVP_MD* digestOf(GenericHash::Type type) {
  switch (type) {
    case GenericHash::SHA1:
      return EVP_sha1();
    case GenericHash::BLAKE2b512:
      return EVP_blake2b512();
    case GenericHash::BLAKE2s256:
      return EVP_blake2s256();
    case GenericHash::SHA224:
      return EVP_sha224();
    case GenericHash::SHA256:
      return EVP_sha256();
    case GenericHash::SHA384:
      return EVP_sha384();
    case GenericHash::SHA512:
      return EVP_sha512();
  }
  return nullptr;
}

}  // namespace

GenericHash::GenericHash(Type type) : context_(EVP_MD_CTX_new()) {
  CHECK(context_) << "EVP_MD_CTX_new failed";
  md_ = digestOf(type);
  if (!md_) {
    LOG(DEBUG) << "Unknown hashing algorithm";
    return;
  }
  reset();
}

ByteArray GenericHash::hash(Type type, const void* data, std::size_t size) {
  GenericHash hash(type);
  hash.addData(data, size);
  return hash.result();
}

ByteArray GenericHash::hash(Type type, std::string_view data) {
  return hash(type, data.data(), data.size());
}

ByteArray GenericHash::hash(Type type, const ByteArray& data) {
  return hash(type, data.data(), data.size());
}

void GenericHash::addData(const void* data, std::size_t size) {
  if (!context_ || !md_) return;
  const int ret = EVP_DigestUpdate(context_.get(), data, size);
  CHECK(ret == 1);
}

void GenericHash::addData(std::string_view data) { addData(data.data(), data.size()); }

void GenericHash::addData(const ByteArray& data) { addData(data.data(), data.size()); }

ByteArray GenericHash::result() {
  if (!context_ || !md_) return {};
  const int len = EVP_MD_get_size(md_);
  CHECK(len > 0);
  if (len <= 0) return {};
  ByteArray digest(static_cast<std::size_t>(len));
  const int ret = EVP_DigestFinal_ex(context_.get(), digest.data(), nullptr);
  CHECK(ret == 1);
  return digest;
}

void GenericHash::reset() {
  if (!context_ || !md_) return;
  const int ret = EVP_DigestInit_ex(context_.get(), md_, nullptr);
  CHECK(ret == 1);
}

}  // namespace base
