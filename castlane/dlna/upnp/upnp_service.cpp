#include "dlna/upnp/upnp_service.h"

#include <algorithm>

#include "dlna/upnp/xml_escape.h"

namespace zephcastlane::upnp {

UpnpService::UpnpService(const ServiceSpec& spec)
    : spec_(spec), pending_(spec.variables.size(), false) {
  values_.reserve(spec.variables.size());
  for (const auto& variable : spec.variables) values_.push_back(variable.defaultValue);
}

int UpnpService::SetStateVariable(std::string_view name, std::string_view value) {
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const int index = spec_.FindVariable(name);
    if (index < 0) return kUnknownVariable;
    const auto& variable = spec_.variables[static_cast<std::size_t>(index)];
    if (!variable.allowedValues.empty() &&
        std::find(variable.allowedValues.begin(), variable.allowedValues.end(), value) ==
            variable.allowedValues.end()) {
      return kValueNotAllowed;
    }
    auto& current = values_[static_cast<std::size_t>(index)];
    if (current == value) return 0;
    current = std::string(value);
    if (!variable.sendEvents && !variable.inLastChange) return 0;
    pending_[static_cast<std::size_t>(index)] = true;
    any_pending_ = true;
    hook = hook_;
  }
  if (hook) hook();
  return 0;
}

std::optional<std::string> UpnpService::GetStateVariable(std::string_view name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const int index = spec_.FindVariable(name);
  if (index < 0) return std::nullopt;
  return values_[static_cast<std::size_t>(index)];
}

void UpnpService::AnswerFromVariables(UpnpAction& action) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& argument : action.Spec().arguments) {
    if (!argument.out) continue;
    const int index = spec_.FindVariable(argument.relatedStateVariable);
    if (index >= 0) action.SetOutput(argument.name, values_[static_cast<std::size_t>(index)]);
  }
}

void UpnpService::SetChangeHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  hook_ = std::move(hook);
}

std::string UpnpService::LastChangeXml(const std::vector<bool>& which) const {
  std::string xml = "<Event xmlns=\"" + spec_.lastChangeNamespace + "\"><InstanceID val=\"0\">";
  for (std::size_t i = 0; i < which.size(); ++i) {
    if (!which[i]) continue;
    const auto& variable = spec_.variables[i];
    xml += "<" + variable.name + (variable.perChannel ? " channel=\"Master\"" : "") + " val=\"" +
           EscapeXml(values_[i]) + "\"/>";
  }
  xml += "</InstanceID></Event>";
  return xml;
}

std::string UpnpService::PropertySet(const std::vector<bool>& which) const {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<e:propertyset xmlns:e=\"urn:schemas-upnp-org:event-1-0\">";
  for (std::size_t i = 0; i < which.size(); ++i) {
    if (!which[i]) continue;
    const auto& name = spec_.variables[i].name;
    xml += "<e:property><" + name + ">" + EscapeXml(values_[i]) + "</" + name + "></e:property>";
  }
  xml += "</e:propertyset>\n";
  return xml;
}

std::string UpnpService::TakePendingEvent() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!any_pending_) return {};
  std::vector<bool> which(pending_.size(), false);
  std::vector<bool> direct(pending_.size(), false);
  bool any_last_change = false;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (!pending_[i]) continue;
    if (spec_.variables[i].inLastChange) {
      which[i] = true;
      any_last_change = true;
    } else {
      direct[i] = true;
    }
    pending_[i] = false;
  }
  any_pending_ = false;
  if (any_last_change) {
    const int last_change = spec_.FindVariable("LastChange");
    if (last_change >= 0) {
      values_[static_cast<std::size_t>(last_change)] = LastChangeXml(which);
      direct[static_cast<std::size_t>(last_change)] = true;
    }
  }
  return PropertySet(direct);
}

std::string UpnpService::InitialEvent() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<bool> in_last_change(values_.size(), false);
  std::vector<bool> direct(values_.size(), false);
  bool any_last_change = false;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const auto& variable = spec_.variables[i];
    if (variable.inLastChange) {
      in_last_change[i] = true;
      any_last_change = true;
    } else if (variable.sendEvents && variable.name != "LastChange") {
      direct[i] = true;
    }
  }
  if (!any_last_change) return PropertySet(direct);
  // The LastChange of a first event lists every value; the variable itself keeps its text.
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<e:propertyset xmlns:e=\"urn:schemas-upnp-org:event-1-0\"><e:property><LastChange>" +
      EscapeXml(LastChangeXml(in_last_change)) + "</LastChange></e:property></e:propertyset>\n";
  return xml;
}

}  // namespace zephcastlane::upnp
