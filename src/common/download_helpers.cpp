#include "common/download_helpers.h"

#include <QFile>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/utf_string_conversions.h"
#include "common/curl_wrapper.h"
#include "common/dl_mini.h"

namespace {

std::atomic<bool> g_globalExit{false};

}  // namespace

bool curl_download_file(const char* url, const char* path) {
  if (url == nullptr || path == nullptr) return false;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::exists(folder, error)) {
    std::filesystem::create_directories(folder, error);
  }
  CDlMini mini(nullptr);
  mini.setAffectGlobalExit(false);
  mini.reset(url, path);  // the local 8-bit encoding is UTF-8
  return mini.download();
}

std::string curl_download_buffer(const std::string& url) {
  curlwrapper curl;
  return curl.http_get(url, std::string()) ? curl.get_result() : std::string();
}

std::string curl_download_buffer_ex(const std::string& url) {
  curlwrapper curl;
  return curl.https_get(url, std::string()) ? curl.get_result() : std::string();
}

QString fileChecksum(const QString& path, QCryptographicHash::Algorithm algorithm) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(algorithm);
  if (!hash.addData(&file)) return {};
  return QString::fromLatin1(hash.result().toHex());
}

std::wstring get_url_file_name(const char* path) {
  if (path == nullptr) return {};
  const char* name = std::strrchr(path, '\\');
  if (name == nullptr) name = std::strrchr(path, '/');
  return base::wideFromLocal8Bit(name != nullptr ? name + 1 : path);
}

void set_curl_global_exit(bool on) { g_globalExit.store(on); }

bool curl_global_exit_requested() { return g_globalExit.load(); }
