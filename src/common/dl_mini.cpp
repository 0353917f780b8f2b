#include "common/dl_mini.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QString>

#include <cerrno>

#include "base/log_msg.h"
#include "base/system_error.h"
#include "common/curl_config.h"
#include "common/download_helpers.h"
#include "config/deployment_config.h"

namespace {

constexpr long kConnectTimeoutSeconds = 60;
// Slower than 30 bytes a second for 180 seconds ends the transfer.
constexpr long kLowSpeedBytes = 30;
constexpr long kLowSpeedSeconds = 180;
constexpr long kHttpOk = 200;

}  // namespace

CDlMini::CDlMini(IDlProgress* sink) : handle_(curl_easy_init()), sink_(sink) {}

CDlMini::~CDlMini() = default;

void CDlMini::reset(const std::string& url, const std::string& path) {
  url_ = url;
  path_ = path;
  if (file_.is_open()) file_.close();
  file_.clear();
  error_[0] = '\0';
}

bool CDlMini::download() {
  if (!handle_) return false;
  file_.clear();
  file_.open(path_, std::ios::binary | std::ios::trunc);
  if (!file_.is_open()) {
    const std::string why = base::SystemError::last().toString();
    qDebug().noquote().nospace() << "CDlMini-fopen: error = " << QString::fromStdString(why);
    LOG(DEBUG) << "path:" << " " << path_ << " " << "CDlMini-fopen: error = " << " " << why << " ";
    return false;
  }

  CURL* handle = handle_.get();
  error_[0] = '\0';
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string& caFile = DeploymentConfig::current()->caFile;
  if (!caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(handle, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CDlMini::write_data);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CDlMini::progress_cb);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_.data());
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, 0L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  CCurlConfig::AutoSetProxy(handle);

  const CURLcode result = curl_easy_perform(handle);
  file_.close();
  if (result != CURLE_OK) {
    lastCode_ = static_cast<int>(result);
    return false;
  }
  long status = 0;
  lastCode_ = static_cast<int>(curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status));
  return lastCode_ == CURLE_OK && status == kHttpOk;
}

bool CDlMini::verify(const std::string& expectedMd5) const {
  const QString actual = fileChecksum(QString::fromStdString(path_), QCryptographicHash::Md5);
  return !actual.isEmpty() &&
         actual.compare(QString::fromStdString(expectedMd5), Qt::CaseInsensitive) == 0;
}

bool CDlMini::verify(const std::string& expectedMd5, bool /*ignored*/) const {
  return verify(expectedMd5);
}

std::size_t CDlMini::write_data(char* data, std::size_t size, std::size_t count, CDlMini* mini) {
  if (mini == nullptr || (mini->affectedByGlobalExit_ && curl_global_exit_requested())) return 0;
  const std::size_t bytes = size * count;
  mini->file_.write(data, static_cast<std::streamsize>(bytes));
  return mini->file_ ? bytes : 0;
}

int CDlMini::progress_cb(CDlMini* mini, curl_off_t total, curl_off_t now, curl_off_t uploadTotal,
                         curl_off_t uploadNow) {
  if (mini == nullptr || mini->sink_ == nullptr) return 0;
  return mini->sink_->vprogress(static_cast<double>(total), static_cast<double>(now),
                                static_cast<double>(uploadTotal), static_cast<double>(uploadNow));
}
