#include "common/curl_config.h"

#include "common/proxy_setting.h"

namespace {

ProxySetting& downloadProxy() {
  static ProxySetting setting;
  return setting;
}

}  // namespace

void CCurlConfig::ConfigProxy(long type, const std::string& host) {
  const std::string kept = host.substr(0, kMaxHostLength);
  downloadProxy().set(kept, type, !kept.empty());
}

void CCurlConfig::ConfigNullProxy() { downloadProxy().clear(); }

void CCurlConfig::AutoSetProxy(CURL* handle) { downloadProxy().applyTo(handle); }

std::string CCurlConfig::host() { return downloadProxy().host(); }

long CCurlConfig::type() { return downloadProxy().type(); }
