#include "testsupport/test_certificates.h"

#include <fstream>
#include <vector>

#include "testsupport/child_process.h"

namespace zeph::testing {

std::unique_ptr<TestCertificates> TestCertificates::create(std::string* why) {
  std::unique_ptr<TestCertificates> certificates(new TestCertificates());
  const std::string folder = certificates->folder().string();
  {
    std::ofstream extensions(folder + "/server.ext");
    extensions << "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
               << "basicConstraints=CA:FALSE\n"
               << "extendedKeyUsage=serverAuth\n";
  }
  const std::vector<std::vector<std::string>> steps = {
      {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
       "-nodes", "-keyout", folder + "/ca.key", "-out", folder + "/ca.pem", "-days", "2", "-subj",
       "/CN=Zeph Test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
       "keyUsage=critical,keyCertSign,cRLSign"},
      {"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
       "-keyout", folder + "/server.key", "-out", folder + "/server.csr", "-subj", "/CN=127.0.0.1"},
      {"openssl", "x509", "-req", "-in", folder + "/server.csr", "-CA", folder + "/ca.pem",
       "-CAkey", folder + "/ca.key", "-CAcreateserial", "-out", folder + "/server.pem", "-days",
       "2", "-extfile", folder + "/server.ext"},
  };
  for (const auto& step : steps) {
    if (runProgram(step) != 0) {
      if (why) *why = "openssl could not make the test certificates (" + step[1] + ")";
      return nullptr;
    }
  }
  return certificates;
}

}  // namespace zeph::testing
