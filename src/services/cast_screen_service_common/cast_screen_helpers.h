#ifndef ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_CAST_SCREEN_HELPERS_H
#define ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_CAST_SCREEN_HELPERS_H

#include <QString>

namespace CastScreen {

// The cast type as a device type: -1 through 5 unchanged, anything else -1.
int toDeviceType(int castType);
// A module-tagged code (0x1000000 or more) whose plain part is 40000 to 40013 becomes that
// plain code; every other code stays as it is.
int normalizeRemoteAppCompatibleErrorCode(int code);
// The code as the user sees it: module 11 and six hex digits for a plain code, the whole
// code in eight hex digits for a module-tagged one.
QString formatRemoteAppCompatibleErrorCode(int code);

}  // namespace CastScreen

#endif  // ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_CAST_SCREEN_HELPERS_H
