#include "common/curl_wrapper.h"

#include "common/proxy_setting.h"
#include "config/deployment_config.h"

namespace {

// The whole text is the option's value; libcurl sends it after its own "User-Agent: ".
constexpr char kUserAgent[] =
    "User-Agent: Mozilla / 5.0 (Windows NT 10.0; WOW64; Trident / 7.0; rv:11.0) like Gecko";
constexpr char kAcceptLanguage[] = "Accept-Language: zh-cn";
constexpr char kPlainText[] = "Content-Type: text/plain";
// An empty Expect line keeps libcurl from waiting for a 100-continue answer.
constexpr char kNoExpect[] = "Expect:";
constexpr char kMultipart[] = "Content-Type:multipart/form-data";
constexpr long kHttpOk = 200;

ProxySetting& wrapperProxy() {
  static ProxySetting setting;
  return setting;
}

struct MimeFree {
  void operator()(curl_mime* mime) const noexcept { curl_mime_free(mime); }
};

}  // namespace

curlwrapper::curlwrapper() : handle_(curl_easy_init()) {
  if (!handle_) return;
  CURL* handle = handle_.get();
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_.data());
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &curlwrapper::writer);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body_);
  // Requests run on many threads; time-outs must not use signals.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  applyCertificateStore();
}

curlwrapper::~curlwrapper() = default;

void curlwrapper::GlobalInit() { curl_global_init(CURL_GLOBAL_ALL); }

void curlwrapper::GlobalCleanup() { curl_global_cleanup(); }

void curlwrapper::set_proxy(const std::string& host, long type) { wrapperProxy().set(host, type); }

void curlwrapper::cancel_proxy() { wrapperProxy().disable(); }

std::size_t curlwrapper::writer(char* data, std::size_t size, std::size_t count, std::string* text) {
  if (text == nullptr) return 0;
  text->append(data, size * count);
  return size * count;
}

void curlwrapper::set_progress_callback(curl_xferinfo_callback callback, void* data) {
  progress_ = callback;
  progressData_ = data;
}

void curlwrapper::set_time_out(std::int64_t connect, std::int64_t total) {
  connectTimeout_ = connect;
  totalTimeout_ = total;
}

void curlwrapper::http_append_header(const std::string& line) {
  curl_slist* list = curl_slist_append(headers_.get(), line.c_str());
  if (list == nullptr) return;  // out of memory: the old list is still whole
  headers_.release();
  headers_.reset(list);
}

CURLcode curlwrapper::http_ssl_verify(bool on) {
  if (!handle_) return CURLE_OK;
  curl_easy_setopt(handle_.get(), CURLOPT_SSL_VERIFYPEER, on ? 1L : 0L);
  return curl_easy_setopt(handle_.get(), CURLOPT_SSL_VERIFYHOST, on ? 2L : 0L);
}

void curlwrapper::set_cookies_file(const std::string& path) {
  if (!handle_) return;
  curl_easy_setopt(handle_.get(), CURLOPT_COOKIEFILE, path.c_str());
  curl_easy_setopt(handle_.get(), CURLOPT_COOKIEJAR, path.c_str());
}

void curlwrapper::apply_proxy() {
  if (handle_) wrapperProxy().applyTo(handle_.get());
}

void curlwrapper::applyCertificateStore() {
  // The deployment may name its own CA bundle; otherwise libcurl uses the system's.
  const std::string& caFile = DeploymentConfig::current()->caFile;
  if (!caFile.empty()) curl_easy_setopt(handle_.get(), CURLOPT_CAINFO, caFile.c_str());
}

std::string curlwrapper::lastError() const { return std::string(error_.data()); }

long curlwrapper::get_http_code() const {
  long code = 0;
  if (handle_) curl_easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &code);
  return code;
}

void curlwrapper::appendDefaultGetLines() {
  if (headers_) return;
  http_append_header(kAcceptLanguage);
  http_append_header(kPlainText);
}

void curlwrapper::appendDefaultPostLines() {
  if (headers_) return;
  http_append_header(kAcceptLanguage);
  http_append_header(kPlainText);
  http_append_header(kNoExpect);
}

bool curlwrapper::http_get(const std::string& url, const std::string& body) {
  appendDefaultGetLines();
  return perform({&url, Method::kGet, body.data(), body.size(), true, nullptr, true});
}

bool curlwrapper::https_get(const std::string& url, const std::string& body) {
  return http_get(url, body);
}

bool curlwrapper::https_get(const std::string& url, const std::string& a, const std::string& b,
                            const std::string& c, const std::string& body) {
  http_append_header(kAcceptLanguage);
  for (const std::string* line : {&b, &a, &c}) {
    if (!line->empty()) http_append_header(*line);
  }
  return perform({&url, Method::kGet, body.data(), body.size(), false, nullptr, false});
}

bool curlwrapper::http_post(const std::string& url, const std::string& body) {
  return http_post(url, body.data(), body.size());
}

bool curlwrapper::http_post(const std::string& url, const char* data, std::size_t length) {
  appendDefaultPostLines();
  return perform({&url, Method::kPost, data, length, false, nullptr, true});
}

bool curlwrapper::http_post(const std::string& url, const std::string& body,
                            const std::list<std::string>& lines, const std::string& a,
                            const std::string& b) {
  http_append_header(kAcceptLanguage);
  for (const std::string& line : lines) http_append_header(line);
  if (!a.empty()) http_append_header(a);
  if (!b.empty()) http_append_header(b);
  http_append_header(kNoExpect);
  return perform({&url, Method::kPost, body.data(), body.size(), false, nullptr, false});
}

bool curlwrapper::https_post(const std::string& url, const std::string& body) {
  return http_post(url, body);
}

bool curlwrapper::https_post(const std::string& url, const std::string& name,
                             const std::string& value) {
  // Not the plain-text type of the other posts: libcurl would send it as the form's type
  // ("text/plain; boundary=..."), which no form reader accepts. libcurl sets
  // multipart/form-data with its boundary itself.
  if (!headers_) {
    http_append_header(kAcceptLanguage);
    http_append_header(kNoExpect);
  }
  return perform({&url, Method::kForm, value.data(), value.size(), false, &name, true});
}

bool curlwrapper::http_post_img(const std::string& url, const std::string& name,
                                const std::string& value) {
  http_append_header(kAcceptLanguage);
  http_append_header(kMultipart);
  http_append_header(kNoExpect);
  return perform({&url, Method::kForm, value.data(), value.size(), false, &name, false});
}

void curlwrapper::resetRequestOptions() {
  CURL* handle = handle_.get();
  // Any MIMEPOST setting, a null one too, makes the handle post: GET is chosen after it.
  curl_easy_setopt(handle, CURLOPT_MIMEPOST, nullptr);
  curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, nullptr);
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, nullptr);
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
}

bool curlwrapper::perform(const Request& request) {
  if (request.recordsResult) lastCode_ = 0;
  if (!handle_) {
    headers_.reset();
    return false;
  }
  CURL* handle = handle_.get();
  body_.clear();
  error_[0] = '\0';
  apply_proxy();
  resetRequestOptions();

  std::unique_ptr<curl_mime, MimeFree> form;
  switch (request.method) {
    case Method::kGet:
      // Ask for every encoding libcurl can undo, so compressed answers arrive decoded.
      curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
      if (request.length > 0) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.length));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.data);
        if (request.keepGetWithBody) curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "GET");
      }
      break;
    case Method::kPost:
      curl_easy_setopt(handle, CURLOPT_POST, 1L);
      curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.length));
      curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.length > 0 ? request.data : "");
      break;
    case Method::kForm: {
      form.reset(curl_mime_init(handle));
      curl_mimepart* field = form ? curl_mime_addpart(form.get()) : nullptr;
      if (field == nullptr) {
        headers_.reset();
        return false;
      }
      curl_mime_name(field, request.fieldName->c_str());
      curl_mime_data(field, request.data, request.length);  // libcurl copies the bytes
      curl_easy_setopt(handle, CURLOPT_MIMEPOST, form.get());
      break;
    }
  }
  curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(handle, CURLOPT_URL, request.url->c_str());
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout_));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(totalTimeout_));
  if (progress_ != nullptr) {
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, progress_);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, progressData_);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  } else {
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
  }
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers_.get());

  const CURLcode result = curl_easy_perform(handle);

  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(handle, CURLOPT_MIMEPOST, nullptr);
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, nullptr);
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  headers_.reset();
  form.reset();
  if (request.recordsResult) lastCode_ = static_cast<int>(result);
  return result == CURLE_OK && get_http_code() == kHttpOk;
}
