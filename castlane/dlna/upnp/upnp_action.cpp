#include "dlna/upnp/upnp_action.h"

namespace zephcastlane::upnp {

UpnpAction::UpnpAction(const ServiceSpec& service, const ActionSpec& spec, Arguments inputs)
    : service_(service), spec_(spec), inputs_(std::move(inputs)) {}

bool UpnpAction::GetArgument(std::string_view name, std::string* value) const {
  for (const auto& [argument, text] : inputs_) {
    if (argument == name) {
      if (value != nullptr) *value = text;
      return true;
    }
  }
  return false;
}

void UpnpAction::SetOutput(std::string_view name, std::string value) {
  for (const auto& argument : spec_.arguments) {
    if (!argument.out || argument.name != name) continue;
    for (auto& [existing, text] : outputs_) {
      if (existing == name) {
        text = std::move(value);
        return;
      }
    }
    outputs_.emplace_back(argument.name, std::move(value));
    return;
  }
}

UpnpAction::Arguments UpnpAction::Outputs() const {
  Arguments ordered;
  for (const auto& argument : spec_.arguments) {
    for (const auto& output : outputs_) {
      if (output.first == argument.name) ordered.push_back(output);
    }
  }
  return ordered;
}

void UpnpAction::SetError(int code, std::string description) {
  error_code_ = code;
  error_description_ = std::move(description);
}

}  // namespace zephcastlane::upnp
