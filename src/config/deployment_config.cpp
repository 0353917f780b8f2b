#include "config/deployment_config.h"

#include <QSettings>
#include <QString>

#include <mutex>
#include <system_error>

namespace {

std::mutex g_mutex;
std::shared_ptr<const DeploymentConfig::Values> g_values;  // guarded by g_mutex

std::string readText(const QSettings& file, const char* key) {
  return file.value(QString::fromLatin1(key)).toString().trimmed().toStdString();
}

std::shared_ptr<const DeploymentConfig::Values> readFile(const std::filesystem::path& path) {
  const QSettings file(QString::fromStdString(path.string()), QSettings::IniFormat);
  auto values = std::make_shared<DeploymentConfig::Values>();
  values->deviceValidationKey1 = readText(file, "keys/deviceValidation1");
  values->deviceValidationKey2 = readText(file, "keys/deviceValidation2");
  values->requestKeyWrappingKey = readText(file, "keys/requestKeyWrapping");
  values->accountParameterKey = readText(file, "keys/accountParameter");
  values->userOperationLogKey = readText(file, "keys/userOperationLog");
  values->defaultEncryptKey = readText(file, "keys/defaultEncrypt");
  values->logEncryptKey = readText(file, "keys/logEncrypt");
  values->webApiHost = readText(file, "hosts/webApi");
  values->webApiTestHost = readText(file, "hosts/webApiTest");
  values->userCenterHost = readText(file, "hosts/userCenter");
  values->userCenterTestHost = readText(file, "hosts/userCenterTest");
  values->crashLogHost = readText(file, "hosts/crashLog");
  values->caFile = readText(file, "network/caFile");
  return values;
}

}  // namespace

std::shared_ptr<const DeploymentConfig::Values> DeploymentConfig::current() {
  std::lock_guard lock(g_mutex);
  if (!g_values) g_values = readFile(defaultPath());
  return g_values;
}

bool DeploymentConfig::useFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  auto values = readFile(path);
  std::lock_guard lock(g_mutex);
  g_values = std::move(values);
  return true;
}

std::filesystem::path DeploymentConfig::defaultPath() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return kFileName;
  return executable.parent_path() / kFileName;
}
