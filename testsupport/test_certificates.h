#ifndef ZEPH_TESTSUPPORT_TEST_CERTIFICATES_H
#define ZEPH_TESTSUPPORT_TEST_CERTIFICATES_H

#include <filesystem>
#include <memory>
#include <string>

#include "testsupport/loopback_services.h"

namespace zeph::testing {

// A certificate authority and a server certificate for 127.0.0.1 and localhost, made by
// the openssl program in a temporary folder that goes with the object.
class TestCertificates {
 public:
  // Null (with `why` filled) when openssl is missing or fails.
  static std::unique_ptr<TestCertificates> create(std::string* why = nullptr);

  // The CA certificate (PEM), to trust in clients.
  std::filesystem::path caFile() const { return folder_.path() / "ca.pem"; }
  // The server's certificate (PEM) and its private key.
  std::filesystem::path certificateFile() const { return folder_.path() / "server.pem"; }
  std::filesystem::path keyFile() const { return folder_.path() / "server.key"; }
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  TestCertificates() = default;
  TemporaryFolder folder_;
};

}  // namespace zeph::testing

#endif  // ZEPH_TESTSUPPORT_TEST_CERTIFICATES_H
