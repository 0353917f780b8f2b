#ifndef ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_ROUTE_LOG_H
#define ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_ROUTE_LOG_H

#include <QString>

namespace castlane_sdk_ios_wired {

// The iOS wired route's own log, "IOSLineScreenCast.log" in the settings' AirPlay output
// directory: one line per message, the file started afresh once it grows past 2 MiB.
void writeIosWiredRouteLog(const QString& message);

// The same into `directory`; lines are dropped when it cannot be created or the file opened.
void appendIosWiredRouteLog(const QString& directory, const QString& message);

constexpr qint64 kIosWiredRouteLogLimit = 2 * 1024 * 1024;

}  // namespace castlane_sdk_ios_wired

#endif  // ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_ROUTE_LOG_H
