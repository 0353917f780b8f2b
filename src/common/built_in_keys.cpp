#include "common/built_in_keys.h"

#include "config/deployment_config.h"

namespace {

constexpr char kBeginLine[] = "-----BEGIN PUBLIC KEY-----\n";
constexpr char kEndLine[] = "-----END PUBLIC KEY-----";
constexpr std::size_t kPemLineLength = 64;

std::string pemOneLine(const std::string& body) {
  return kBeginLine + body + "\n" + kEndLine;
}

std::string pemInLines(const std::string& body) {
  std::string pem = kBeginLine;
  for (std::size_t at = 0; at < body.size(); at += kPemLineLength) {
    pem += body.substr(at, kPemLineLength);
    pem += '\n';
  }
  return pem + kEndLine;
}

}  // namespace

std::string createPKeyDevValidation(bool first) {
  const auto config = DeploymentConfig::current();
  return pemInLines(first ? config->deviceValidationKey1 : config->deviceValidationKey2);
}

std::string createAesPkeyDevValidation() {
  return pemOneLine(DeploymentConfig::current()->requestKeyWrappingKey);
}

std::string createPKeyForDriver() {
  return pemOneLine(DeploymentConfig::current()->accountParameterKey);
}

std::string createUserOperationLogKey() {
  const auto config = DeploymentConfig::current();
  return pemOneLine(config->userOperationLogKey.empty() ? config->requestKeyWrappingKey
                                                        : config->userOperationLogKey);
}

std::string defaultEncryptKey() { return DeploymentConfig::current()->defaultEncryptKey; }

std::string logEncryptKey() { return DeploymentConfig::current()->logEncryptKey; }
