#ifndef ZEPH_MGR_CONNECTION_DETAIL_RECORD_H
#define ZEPH_MGR_CONNECTION_DETAIL_RECORD_H

#include <json/value.h>

#include "sdkAdapter/iosWired/ios_wired_detail_upload_tracker.h"

// The usage-log event of a cast session's connection details, sent once when the session
// connects and then every five minutes while it casts.
inline constexpr int kConnectionDetailEvent = 15006;

// The event's members: "connectInfo", "userID", "startTime", "currentTime", "targetDevice",
// "resultCode" and "resultMsg".
Json::Value connectionDetailRecord(const castlane_sdk_ios_wired::IosWiredDetailUploadFields& fields);

#endif  // ZEPH_MGR_CONNECTION_DETAIL_RECORD_H
