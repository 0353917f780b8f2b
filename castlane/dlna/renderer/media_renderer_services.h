#ifndef CASTLANE_DLNA_RENDERER_MEDIA_RENDERER_SERVICES_H
#define CASTLANE_DLNA_RENDERER_MEDIA_RENDERER_SERVICES_H

#include "dlna/upnp/service_description.h"

namespace zephcastlane::dlna {

inline constexpr const char* kMediaRendererType = "urn:schemas-upnp-org:device:MediaRenderer:1";
inline constexpr const char* kAvTransportType = "urn:schemas-upnp-org:service:AVTransport:1";
inline constexpr const char* kRenderingControlType =
    "urn:schemas-upnp-org:service:RenderingControl:1";
inline constexpr const char* kConnectionManagerType =
    "urn:schemas-upnp-org:service:ConnectionManager:1";

// The three standard services of a media renderer, with their initial values.
const upnp::ServiceSpec& AvTransportService();
const upnp::ServiceSpec& RenderingControlService();
const upnp::ServiceSpec& ConnectionManagerService();

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_DLNA_RENDERER_MEDIA_RENDERER_SERVICES_H
