#ifndef ZEPH_COMMON_WEB_REQUEST_H
#define ZEPH_COMMON_WEB_REQUEST_H

#include <atomic>
#include <list>
#include <string>

// The transport of every request to the product's web services. Each call builds its URL
// ("<base>/<path>&clientPlatform=2&pcvs=<version>&session=<new UUID>") and header lines
// afresh for every attempt, bounds each attempt to 3 s to connect and 10 s in all, and makes
// up to two attempts per round for `retry` rounds with a 500 ms pause after each failure.
// True when an attempt got HTTP status 200; `response` then holds its body. On failure
// `code` and `error` describe the last failed attempt (code 0 when the transfer completed
// with another status). The extra header lines may carry the user's token: never log them.
//
// The wrapped session key goes into a "vsk:" line when not empty. A POST that timed out
// may have reached the service and is sent again: callers' requests must tolerate that.

// Short forms: one extra header line (an empty one sends nothing), the web API's base URL.
bool curl_https_get(const std::string& path, std::string& response, int& code, std::string& error,
                    const std::string& vsk, const std::string& header, int retry);
bool curl_https_post(const std::string& path, const std::string& body, std::string& response,
                     int& code, std::string& error, const std::string& vsk,
                     const std::string& header, int retry);

// List forms: the web API's base URL.
bool curl_https_get(const std::string& path, std::string& response, int& code, std::string& error,
                    const std::list<std::string>& headers, const std::string& vsk, int retry);
bool curl_https_post(const std::string& path, const std::string& body, std::string& response,
                     int& code, std::string& error, const std::list<std::string>& headers,
                     const std::string& vsk, int retry);

// Base forms.
bool curl_https_get(const std::string& baseUrl, const std::string& path, std::string& response,
                    int& code, std::string& error, const std::list<std::string>& headers,
                    const std::string& vsk, int retry);
bool curl_https_post(const std::string& baseUrl, const std::string& path, const std::string& body,
                     std::string& response, int& code, std::string& error,
                     const std::list<std::string>& headers, const std::string& vsk, int retry);

// As the short POST form, given up (false) as soon as `stop` is set, mid-transfer too.
bool curl_https_post(const std::string& path, const std::string& body, std::string& response,
                     int& code, std::string& error, const std::string& vsk, int retry,
                     const std::atomic<bool>& stop);

// The account centre's base URL.
bool user_curl_https_get(const std::string& path, std::string& response, int& code,
                         std::string& error, const std::list<std::string>& headers,
                         const std::string& vsk, int retry);
bool user_curl_https_post(const std::string& path, const std::string& body, std::string& response,
                          int& code, std::string& error, const std::list<std::string>& headers,
                          const std::string& vsk, int retry);

#endif  // ZEPH_COMMON_WEB_REQUEST_H
