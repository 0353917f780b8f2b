#ifndef ZEPH_COMMON_BUILT_IN_KEYS_H
#define ZEPH_COMMON_BUILT_IN_KEYS_H

#include <string>

// The keys of the web services, taken from the deployment file (config/deployment_config.h)
// so a deployment can replace them. Public keys come back as SubjectPublicKeyInfo PEM
// texts: the begin line, the Base64 body with its line breaks, the end line without a
// final line break. Key values are never logged.

// Device-validation key 1 (true) or 2 (false), the body in lines of 64 characters.
std::string createPKeyDevValidation(bool first);
// The request-key wrapping key, the body on one line.
std::string createAesPkeyDevValidation();
// The account-parameter key, the body on one line.
std::string createPKeyForDriver();
// The user operation log's key: its own when the deployment names one, else the
// request-key wrapping key.
std::string createUserOperationLogKey();

// The 32-character default AES key and the 3DES log key.
std::string defaultEncryptKey();
std::string logEncryptKey();

#endif  // ZEPH_COMMON_BUILT_IN_KEYS_H
