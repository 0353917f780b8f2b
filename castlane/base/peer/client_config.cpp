#include "base/peer/client_config.h"

#include <openssl/crypto.h>

namespace base {

ClientConfig::~ClientConfig() {
  if (!password.empty()) OPENSSL_cleanse(password.data(), password.size() * sizeof(char16_t));
}

}  // namespace base
