#ifndef CASTLANE_DLNA_UPNP_SOAP_H
#define CASTLANE_DLNA_UPNP_SOAP_H

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zephcastlane::upnp {

// The action element of a SOAP control request.
struct SoapRequest {
  std::string actionName;
  std::string serviceType;  // the action element's namespace
  std::vector<std::pair<std::string, std::string>> arguments;
};

// nullopt when the body is not a SOAP envelope with one action element in its body.
std::optional<SoapRequest> ParseSoapRequest(std::string_view body);

std::string FormatSoapResponse(std::string_view serviceType, std::string_view actionName,
                               const std::vector<std::pair<std::string, std::string>>& outputs);
std::string FormatSoapFault(int code, std::string_view description);

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_SOAP_H
