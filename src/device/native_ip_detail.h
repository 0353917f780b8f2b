#ifndef ZEPH_DEVICE_NATIVE_IP_DETAIL_H
#define ZEPH_DEVICE_NATIVE_IP_DETAIL_H

#include "main/shared_text.h"

// The "clientIpDetail" object of the last connection-code reply, as JSON text; empty
// before the first reply. The connection-code request sets it; the usage log reports it.
extern SharedText g_nativeDeviceIpDetail;

inline QString nativeDeviceIpDetail() { return g_nativeDeviceIpDetail.get(); }

#endif  // ZEPH_DEVICE_NATIVE_IP_DETAIL_H
