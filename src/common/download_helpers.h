#ifndef ZEPH_COMMON_DOWNLOAD_HELPERS_H
#define ZEPH_COMMON_DOWNLOAD_HELPERS_H

#include <QCryptographicHash>
#include <QString>

#include <string>

// Downloads a URL to a file, creating the file's folder with its missing parents first.
// The download is not stopped by the global stop flag.
bool curl_download_file(const char* url, const char* path);

// The body of a GET (http_get / https_get, no total time limit), "" on any failure.
std::string curl_download_buffer(const std::string& url);
std::string curl_download_buffer_ex(const std::string& url);

// The digest of the whole file as lower-case hexadecimal, "" when it cannot be read.
QString fileChecksum(const QString& path, QCryptographicHash::Algorithm algorithm);

// The part after the last backslash, or without one after the last slash, or the whole
// text; "" for a null pointer.
std::wstring get_url_file_name(const char* path);

// Stops, at their next block of data, the downloads marked with setAffectGlobalExit.
void set_curl_global_exit(bool on);
bool curl_global_exit_requested();

#endif  // ZEPH_COMMON_DOWNLOAD_HELPERS_H
