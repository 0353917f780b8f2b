#ifndef CASTLANE_DLNA_UPNP_UPNP_ACTION_H
#define CASTLANE_DLNA_UPNP_UPNP_ACTION_H

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dlna/upnp/service_description.h"

namespace zephcastlane::upnp {

// One control action as a control point invoked it: its input argument texts, and the output
// arguments or the error that the handler sets for the answer.
class UpnpAction {
 public:
  using Arguments = std::vector<std::pair<std::string, std::string>>;

  UpnpAction(const ServiceSpec& service, const ActionSpec& spec, Arguments inputs);

  const std::string& Name() const { return spec_.name; }
  const ServiceSpec& Service() const { return service_; }
  const ActionSpec& Spec() const { return spec_; }
  const Arguments& Inputs() const { return inputs_; }

  // False when the request did not carry the argument.
  bool GetArgument(std::string_view name, std::string* value) const;
  // Only the action's declared output arguments are kept; the answer lists them in the order
  // of the action's description.
  void SetOutput(std::string_view name, std::string value);
  Arguments Outputs() const;

  void SetError(int code, std::string description);
  int ErrorCode() const { return error_code_; }
  const std::string& ErrorDescription() const { return error_description_; }

 private:
  const ServiceSpec& service_;
  const ActionSpec& spec_;
  Arguments inputs_;
  Arguments outputs_;
  int error_code_ = 0;
  std::string error_description_;
};

// Shared between the request that carries the action and the handlers it passes through.
using ActionReference = std::shared_ptr<UpnpAction>;

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_UPNP_ACTION_H
