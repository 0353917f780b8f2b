#include "device/native_ip_detail.h"

SharedText g_nativeDeviceIpDetail;
