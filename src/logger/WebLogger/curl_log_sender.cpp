#include "logger/WebLogger/curl_log_sender.h"

curllogSender::curllogSender(const std::atomic<bool>& enabled) : enabled_(enabled) {
  if (CURL* handle = curl_handle()) {
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &curllogSender::writer);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
  }
  set_progress_callback(&curllogSender::progress, this);
}

std::size_t curllogSender::writer(char* data, std::size_t size, std::size_t count, void* sender) {
  auto* self = static_cast<curllogSender*>(sender);
  if (!self->enabled_.load()) return 0;
  return curlwrapper::writer(data, size, count, &self->received_);
}

int curllogSender::progress(void* sender, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<curllogSender*>(sender)->enabled_.load() ? 0 : 1;
}

void curllogSender::setTimeOut(std::int64_t connect, std::int64_t total) {
  set_time_out(connect, total);
}

bool curllogSender::post(const std::string& url, const char* data, std::size_t length) {
  return http_post(url, data, length);
}

std::string curllogSender::lastError() const { return curlwrapper::lastError(); }
