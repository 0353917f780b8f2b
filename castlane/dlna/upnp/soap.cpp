#include "dlna/upnp/soap.h"

#include <pugixml.hpp>

#include "dlna/upnp/xml_escape.h"

namespace zephcastlane::upnp {
namespace {

constexpr std::string_view kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

std::string_view LocalName(std::string_view name) {
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view Prefix(std::string_view name) {
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// The namespace a prefix stands for at this node, searched outwards.
std::string NamespaceOf(pugi::xml_node node) {
  const std::string prefix(Prefix(node.name()));
  const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
  for (pugi::xml_node at = node; at; at = at.parent()) {
    if (const auto found = at.attribute(attribute.c_str())) return found.value();
  }
  return {};
}

pugi::xml_node FirstElement(pugi::xml_node parent) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) return child;
  }
  return {};
}

pugi::xml_node ChildByLocalName(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && LocalName(child.name()) == name) return child;
  }
  return {};
}

// The element's text with its character data joined (CDATA sections included).
std::string TextOf(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    }
  }
  return text;
}

}  // namespace

std::optional<SoapRequest> ParseSoapRequest(std::string_view body) {
  pugi::xml_document document;
  // No DOCTYPE processing: pugixml never expands external or custom entities.
  const auto parsed = document.load_buffer(body.data(), body.size(), pugi::parse_default);
  if (!parsed) return std::nullopt;
  const pugi::xml_node envelope = FirstElement(document);
  if (!envelope || LocalName(envelope.name()) != "Envelope" ||
      NamespaceOf(envelope) != kEnvelopeNamespace) {
    return std::nullopt;
  }
  const pugi::xml_node soap_body = ChildByLocalName(envelope, "Body");
  const pugi::xml_node action = FirstElement(soap_body);
  if (!action) return std::nullopt;
  SoapRequest request;
  request.actionName = std::string(LocalName(action.name()));
  request.serviceType = NamespaceOf(action);
  for (pugi::xml_node argument = action.first_child(); argument;
       argument = argument.next_sibling()) {
    if (argument.type() != pugi::node_element) continue;
    request.arguments.emplace_back(std::string(LocalName(argument.name())), TextOf(argument));
  }
  return request;
}

std::string FormatSoapResponse(std::string_view serviceType, std::string_view actionName,
                               const std::vector<std::pair<std::string, std::string>>& outputs) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body><u:";
  xml += EscapeXml(actionName);
  xml += "Response xmlns:u=\"" + EscapeXml(serviceType) + "\">";
  for (const auto& [name, value] : outputs) {
    xml += "<" + EscapeXml(name) + ">" + EscapeXml(value) + "</" + EscapeXml(name) + ">";
  }
  xml += "</u:" + EscapeXml(actionName) + "Response></s:Body></s:Envelope>\n";
  return xml;
}

std::string FormatSoapFault(int code, std::string_view description) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body><s:Fault>"
         "<faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring><detail>"
         "<UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\"><errorCode>" +
         std::to_string(code) + "</errorCode><errorDescription>" + EscapeXml(description) +
         "</errorDescription></UPnPError></detail></s:Fault></s:Body></s:Envelope>\n";
}

}  // namespace zephcastlane::upnp
