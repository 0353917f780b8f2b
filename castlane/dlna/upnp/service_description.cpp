#include "dlna/upnp/service_description.h"

#include "dlna/upnp/text_case.h"
#include "dlna/upnp/xml_escape.h"

namespace zephcastlane::upnp {

const ActionSpec* ServiceSpec::FindAction(std::string_view name) const {
  for (const auto& action : actions) {
    if (action.name == name) return &action;
  }
  return nullptr;
}

int ServiceSpec::FindVariable(std::string_view name) const {
  for (std::size_t i = 0; i < variables.size(); ++i) {
    if (EqualsIgnoreCase(variables[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

std::string ServiceSpec::ScpdXml() const {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<scpd xmlns=\"urn:schemas-upnp-org:service-1-0\">"
      "<specVersion><major>1</major><minor>0</minor></specVersion><actionList>";
  for (const auto& action : actions) {
    xml += "<action><name>" + EscapeXml(action.name) + "</name><argumentList>";
    for (const auto& argument : action.arguments) {
      xml += "<argument><name>" + EscapeXml(argument.name) + "</name><direction>" +
             (argument.out ? "out" : "in") + "</direction><relatedStateVariable>" +
             EscapeXml(argument.relatedStateVariable) + "</relatedStateVariable></argument>";
    }
    xml += "</argumentList></action>";
  }
  xml += "</actionList><serviceStateTable>";
  for (const auto& variable : variables) {
    xml += std::string("<stateVariable sendEvents=\"") + (variable.sendEvents ? "yes" : "no") +
           "\"><name>" + EscapeXml(variable.name) + "</name><dataType>" +
           EscapeXml(variable.dataType) + "</dataType>";
    if (!variable.allowedValues.empty()) {
      xml += "<allowedValueList>";
      for (const auto& value : variable.allowedValues) {
        xml += "<allowedValue>" + EscapeXml(value) + "</allowedValue>";
      }
      xml += "</allowedValueList>";
    }
    xml += "</stateVariable>";
  }
  xml += "</serviceStateTable></scpd>\n";
  return xml;
}

}  // namespace zephcastlane::upnp
