#ifndef ZEPH_COMMON_CURL_WRAPPER_H
#define ZEPH_COMMON_CURL_WRAPPER_H

#include <curl/curl.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

// The program's blocking HTTP(S) client: one libcurl transfer handle, one request at a
// time, the response body collected in memory. A request succeeds only when the transfer
// completes with HTTP status 200. Peer and host verification stay on; a proxy is used only
// when one is set here, never one named in the environment. One object serves one thread
// at a time; objects on different threads run in parallel.
class curlwrapper {
 public:
  curlwrapper();
  ~curlwrapper();
  curlwrapper(const curlwrapper&) = delete;
  curlwrapper& operator=(const curlwrapper&) = delete;

  // libcurl's process-wide start and end (all features).
  static void GlobalInit();
  static void GlobalCleanup();
  // The process-wide proxy of every request; off until set. cancel_proxy turns it off and
  // keeps host and type.
  static void set_proxy(const std::string& host, long type);
  static void cancel_proxy();

  // libcurl's write callback: appends to `text`; 0 (which stops the transfer) without one.
  static std::size_t writer(char* data, std::size_t size, std::size_t count, std::string* text);

  // Seconds; total 0 means no limit.
  void set_time_out(std::int64_t connect, std::int64_t total);
  // One raw header line for the next request; a request that finds lines appended sends
  // them instead of its default lines.
  void http_append_header(const std::string& line);
  // Turns peer and host verification on or off together.
  CURLcode http_ssl_verify(bool on);
  void set_cookies_file(const std::string& path);
  // Applies the process-wide proxy setting (or no proxy at all) to the handle.
  void apply_proxy();

  const std::string& get_result() const { return body_; }
  std::string lastError() const;
  long get_http_code() const;
  int last_result_code() const { return lastCode_; }

  bool http_get(const std::string& url, const std::string& body);
  bool https_get(const std::string& url, const std::string& body);
  // Sends "Accept-Language: zh-cn", b, a and c (each when not empty); a non-empty body
  // makes the request a POST.
  bool https_get(const std::string& url, const std::string& a, const std::string& b,
                 const std::string& c, const std::string& body);
  bool http_post(const std::string& url, const std::string& body);
  bool http_post(const std::string& url, const char* data, std::size_t length);
  bool http_post(const std::string& url, const std::string& body,
                 const std::list<std::string>& lines, const std::string& a, const std::string& b);
  bool https_post(const std::string& url, const std::string& body);
  // A multipart form (multipart/form-data) with one field `name` holding `value`.
  bool https_post(const std::string& url, const std::string& name, const std::string& value);
  bool http_post_img(const std::string& url, const std::string& name, const std::string& value);

 protected:
  // For subclasses that gate a transfer: from the next request on libcurl calls `callback`
  // with `data` while the transfer runs, and a non-zero return aborts it.
  void set_progress_callback(curl_xferinfo_callback callback, void* data);
  // The transfer handle, for options a subclass sets once (null when libcurl failed).
  CURL* curl_handle() const { return handle_.get(); }

 private:
  friend class cgetjumpurl;

  enum class Method { kGet, kPost, kForm };
  struct Request {
    const std::string* url = nullptr;
    Method method = Method::kGet;
    const char* data = nullptr;
    std::size_t length = 0;
    // For GET: a body is sent with the method name "GET" kept (else libcurl posts it).
    bool keepGetWithBody = true;
    const std::string* fieldName = nullptr;
    bool recordsResult = true;
  };

  void appendDefaultGetLines();
  void appendDefaultPostLines();
  bool perform(const Request& request);
  void resetRequestOptions();
  void applyCertificateStore();

  struct SlistFree {
    void operator()(curl_slist* list) const noexcept { curl_slist_free_all(list); }
  };
  struct EasyCleanup {
    void operator()(CURL* handle) const noexcept { curl_easy_cleanup(handle); }
  };

  std::unique_ptr<curl_slist, SlistFree> headers_;
  std::unique_ptr<CURL, EasyCleanup> handle_;
  std::string body_;
  std::array<char, CURL_ERROR_SIZE> error_{};
  std::int64_t connectTimeout_ = 60;
  std::int64_t totalTimeout_ = 0;
  int lastCode_ = 0;
  curl_xferinfo_callback progress_ = nullptr;
  void* progressData_ = nullptr;
};

#endif  // ZEPH_COMMON_CURL_WRAPPER_H
