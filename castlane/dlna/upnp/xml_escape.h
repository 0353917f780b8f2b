#ifndef CASTLANE_DLNA_UPNP_XML_ESCAPE_H
#define CASTLANE_DLNA_UPNP_XML_ESCAPE_H

#include <string>
#include <string_view>

namespace zephcastlane::upnp {

// Text made safe for XML element content and attribute values: the five markup characters
// become entities, so a peer's text can never open an element of its own.
std::string EscapeXml(std::string_view text);

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_XML_ESCAPE_H
