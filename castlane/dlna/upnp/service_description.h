#ifndef CASTLANE_DLNA_UPNP_SERVICE_DESCRIPTION_H
#define CASTLANE_DLNA_UPNP_SERVICE_DESCRIPTION_H

#include <string>
#include <string_view>
#include <vector>

namespace zephcastlane::upnp {

struct StateVariableSpec {
  std::string name;
  std::string dataType;
  std::string defaultValue;
  std::vector<std::string> allowedValues;  // empty: any value
  bool sendEvents = false;    // evented on its own
  bool inLastChange = false;  // carried in the service's LastChange event
  bool perChannel = false;    // LastChange writes it with channel="Master"
};

struct ArgumentSpec {
  std::string name;
  bool out = false;
  std::string relatedStateVariable;
};

struct ActionSpec {
  std::string name;
  std::vector<ArgumentSpec> arguments;
};

// What a service offers: its actions and state variables, from which the service description
// (SCPD) is written and requests are checked.
struct ServiceSpec {
  std::string serviceType;
  std::string serviceId;
  std::string path;  // URL folder: /<path>/scpd.xml, /<path>/control, /<path>/event
  std::string lastChangeNamespace;  // empty when the service has no LastChange variable
  int invalidInstanceIdCode = 0;    // 0: the service has no instances
  std::vector<ActionSpec> actions;
  std::vector<StateVariableSpec> variables;

  const ActionSpec* FindAction(std::string_view name) const;
  // Variable names match without regard to case.
  int FindVariable(std::string_view name) const;
  std::string ScpdXml() const;
};

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_SERVICE_DESCRIPTION_H
