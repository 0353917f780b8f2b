#ifndef ZEPH_CONFIG_DEPLOYMENT_CONFIG_H
#define ZEPH_CONFIG_DEPLOYMENT_CONFIG_H

#include <filesystem>
#include <memory>
#include <string>

// The values a deployment sets for the program and the crash uploader: the public keys
// of the web services, the two symmetric key texts and the service hosts. They live in
// one INI file beside the program ("deployment.ini"), so a deployment replaces them
// without a rebuild; the values are never logged.
class DeploymentConfig {
 public:
  struct Values {
    // Base64 bodies (DER SubjectPublicKeyInfo) of 1024-bit RSA public keys, one line each.
    std::string deviceValidationKey1;
    std::string deviceValidationKey2;
    std::string requestKeyWrappingKey;
    std::string accountParameterKey;
    // The key of the user operation log; empty means the request-key wrapping key.
    std::string userOperationLogKey;
    std::string defaultEncryptKey;
    std::string logEncryptKey;
    // Service origins: "scheme://host[:port]", or "host[:port]" for https.
    std::string webApiHost;      // the product client host, base of the web API
    std::string webApiTestHost;  // the application test host
    std::string userCenterHost;
    std::string userCenterTestHost;
    std::string crashLogHost;
    std::string usageLogHost;
    std::string websiteHost;
    std::string staticPagesHost;
    std::string appWebHost;
    std::string productTestHost;
    std::string productUserHost;
    std::string partsHost;
    std::string partsTestHost;
    std::string accountHost;
    std::string accountTestHost;
    std::string authHost1;
    std::string authHost2;
    std::string shortLinkHost;
    std::string harmonyStoreHost;
    // A CA bundle for HTTPS peer verification; empty means the system's store.
    std::string caFile;
  };

  static constexpr const char* kFileName = "deployment.ini";

  // The values in force; the file beside the program is read on first use. A missing or
  // unreadable file gives empty values, so every keyed operation fails cleanly.
  static std::shared_ptr<const Values> current();

  // Reads another file and puts its values in force (tests, relocated installs). False
  // when the file does not exist; the values in force then stay as they were.
  static bool useFile(const std::filesystem::path& path);

  // "<folder of the running executable>/deployment.ini".
  static std::filesystem::path defaultPath();
};

#endif  // ZEPH_CONFIG_DEPLOYMENT_CONFIG_H
