#include "config/deployment_config.h"

#include <QSettings>
#include <QString>

#include <mutex>
#include <system_error>

namespace {

std::mutex g_mutex;
std::shared_ptr<const DeploymentConfig::Values> g_values;  // guarded by g_mutex

// Where each value sits in the file.
struct Entry {
  const char* key;
  std::string DeploymentConfig::Values::*member;
};
constexpr Entry kEntries[] = {
    {"keys/deviceValidation1", &DeploymentConfig::Values::deviceValidationKey1},
    {"keys/deviceValidation2", &DeploymentConfig::Values::deviceValidationKey2},
    {"keys/requestKeyWrapping", &DeploymentConfig::Values::requestKeyWrappingKey},
    {"keys/accountParameter", &DeploymentConfig::Values::accountParameterKey},
    {"keys/userOperationLog", &DeploymentConfig::Values::userOperationLogKey},
    {"keys/defaultEncrypt", &DeploymentConfig::Values::defaultEncryptKey},
    {"keys/logEncrypt", &DeploymentConfig::Values::logEncryptKey},
    {"hosts/webApi", &DeploymentConfig::Values::webApiHost},
    {"hosts/webApiTest", &DeploymentConfig::Values::webApiTestHost},
    {"hosts/userCenter", &DeploymentConfig::Values::userCenterHost},
    {"hosts/userCenterTest", &DeploymentConfig::Values::userCenterTestHost},
    {"hosts/crashLog", &DeploymentConfig::Values::crashLogHost},
    {"hosts/usageLog", &DeploymentConfig::Values::usageLogHost},
    {"hosts/website", &DeploymentConfig::Values::websiteHost},
    {"hosts/staticPages", &DeploymentConfig::Values::staticPagesHost},
    {"hosts/appWeb", &DeploymentConfig::Values::appWebHost},
    {"hosts/productTest", &DeploymentConfig::Values::productTestHost},
    {"hosts/productUser", &DeploymentConfig::Values::productUserHost},
    {"hosts/parts", &DeploymentConfig::Values::partsHost},
    {"hosts/partsTest", &DeploymentConfig::Values::partsTestHost},
    {"hosts/account", &DeploymentConfig::Values::accountHost},
    {"hosts/accountTest", &DeploymentConfig::Values::accountTestHost},
    {"hosts/auth1", &DeploymentConfig::Values::authHost1},
    {"hosts/auth2", &DeploymentConfig::Values::authHost2},
    {"hosts/shortLink", &DeploymentConfig::Values::shortLinkHost},
    {"hosts/harmonyStore", &DeploymentConfig::Values::harmonyStoreHost},
    {"network/caFile", &DeploymentConfig::Values::caFile},
};

std::shared_ptr<const DeploymentConfig::Values> readFile(const std::filesystem::path& path) {
  const QSettings file(QString::fromStdString(path.string()), QSettings::IniFormat);
  auto values = std::make_shared<DeploymentConfig::Values>();
  for (const Entry& entry : kEntries) {
    (*values).*entry.member =
        file.value(QString::fromLatin1(entry.key)).toString().trimmed().toStdString();
  }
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
