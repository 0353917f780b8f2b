#ifndef ZEPH_COMMON_GET_JUMP_URL_H
#define ZEPH_COMMON_GET_JUMP_URL_H

#include <string>

#include "common/curl_wrapper.h"

// Asks a URL where it redirects to, without following the redirect.
class cgetjumpurl {
 public:
  cgetjumpurl();
  // The redirect target the server names, or "" (no redirect, or a failed transfer).
  std::string getUrl(const std::string& url);

 private:
  curlwrapper curl_;
};

#endif  // ZEPH_COMMON_GET_JUMP_URL_H
