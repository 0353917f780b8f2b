#ifndef ZEPH_TESTS_USAGE_LOG_USAGE_LOG_ENVIRONMENT_H
#define ZEPH_TESTS_USAGE_LOG_USAGE_LOG_ENVIRONMENT_H

#include <QThread>

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "logger/WebLogger/log_worker.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/test_deployment.h"
#include "testsupport/http_test_server.h"

namespace zeph::testing {

// What every usage-log test needs: an application, a settings store in a sandbox with a
// connection code, a log service on 127.0.0.1 named by the deployment file, and the
// worker on a log thread of its own, wired as the start-up controller wires it.
//
// The worker's switches, upload counter and channel cache last for the process, so each
// test runs in a process of its own (one CTest entry per test).
class UsageLogEnvironment {
 public:
  explicit UsageLogEnvironment(HttpTestServer::Handler handler = nullptr);
  ~UsageLogEnvironment();

  HttpTestServer& server() { return *server_; }
  QLogWorker& worker() { return *QLogWorker::getInstance(); }
  QThread& logThread() { return thread_; }
  Settings& settings() { return *Settings::instance(); }

  // Returns once the log thread has handled everything handed to it before the call.
  void flushLogThread();
  // Ends the log thread's event loop and waits for the thread.
  bool stopLogThread();

  // The records the log service received so far, decoded.
  std::vector<Json::Value> receivedRecords() const;
  // Waits until a record with this usage id arrived; the log thread handles records in
  // order, so records sent before it have been handled too.
  bool waitForMenuId(int menuId);

 private:
  OffscreenGuiApplication app_;
  SettingsSandbox sandbox_;
  std::unique_ptr<HttpTestServer> server_;
  std::unique_ptr<TestDeployment> deployment_;
  QThread thread_;
};

Json::Value parseJson(const std::string& text);

}  // namespace zeph::testing

#endif  // ZEPH_TESTS_USAGE_LOG_USAGE_LOG_ENVIRONMENT_H
