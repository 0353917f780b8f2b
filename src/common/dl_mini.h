#ifndef ZEPH_COMMON_DL_MINI_H
#define ZEPH_COMMON_DL_MINI_H

#include <curl/curl.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>

#include "common/idl_progress.h"

// Downloads one URL to one local file and checks it against an MD5 text. Used by one
// thread; the callbacks run on it inside download(). MD5 is what the update service lists;
// it guards against damaged files, not against a hostile server.
class CDlMini {
 public:
  explicit CDlMini(IDlProgress* sink);
  ~CDlMini();
  CDlMini(const CDlMini&) = delete;
  CDlMini& operator=(const CDlMini&) = delete;

  void reset(const std::string& url, const std::string& path);
  // True when the transfer completed with HTTP status 200. A partial file, or the body of
  // another status, stays on disk for the caller to remove or overwrite.
  bool download();
  // The local file's MD5 equals `expectedMd5`, letter case ignored.
  bool verify(const std::string& expectedMd5) const;
  bool verify(const std::string& expectedMd5, bool ignored) const;
  // A marked object stops at its next block of data once set_curl_global_exit(true) is set.
  void setAffectGlobalExit(bool on) { affectedByGlobalExit_ = on; }

  int lastResultCode() const { return lastCode_; }
  std::string lastError() const { return std::string(error_.data()); }

  static std::size_t write_data(char* data, std::size_t size, std::size_t count, CDlMini* mini);
  static int progress_cb(CDlMini* mini, curl_off_t total, curl_off_t now, curl_off_t uploadTotal,
                         curl_off_t uploadNow);

 private:
  struct EasyCleanup {
    void operator()(CURL* handle) const noexcept { curl_easy_cleanup(handle); }
  };

  std::unique_ptr<CURL, EasyCleanup> handle_;
  std::ofstream file_;
  int lastCode_ = 0;
  std::array<char, CURL_ERROR_SIZE> error_{};
  std::string url_;
  std::string path_;
  IDlProgress* sink_ = nullptr;
  bool affectedByGlobalExit_ = false;
};

#endif  // ZEPH_COMMON_DL_MINI_H
