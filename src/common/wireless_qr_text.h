#ifndef ZEPH_COMMON_WIRELESS_QR_TEXT_H
#define ZEPH_COMMON_WIRELESS_QR_TEXT_H

#include <QString>

// The text of the wireless-cast QR code, {"device_type": 2,"device_id": "<code>"} with this
// computer's connection code as a JSON string; empty while there is no native device record.
QString makeWirelessQrJson();

#endif  // ZEPH_COMMON_WIRELESS_QR_TEXT_H
