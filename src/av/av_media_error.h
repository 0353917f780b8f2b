#ifndef ZEPH_AV_AV_MEDIA_ERROR_H
#define ZEPH_AV_AV_MEDIA_ERROR_H

#include <QString>

// Error code of the media pipeline: 0 none, 1..131 defined. Pipeline classes keep the first
// failure and return plain booleans; the code travels to the user through avErrorString.
using AVMediaError = int;

inline constexpr AVMediaError kAVMediaErrorNone = 0;
inline constexpr AVMediaError kAVMediaErrorLastDefined = 131;
inline constexpr AVMediaError kAVMediaErrorHardwareDecode = 5;
inline constexpr AVMediaError kAVMediaErrorRenderHang = 125;
inline constexpr AVMediaError kAVMediaErrorOutOfDeviceMemory = 127;

// The translated user text of a code ("" for codes without a text). Code 5 asks the user to
// turn hardware decoding off only while the hardware-decoding setting is on.
QString avErrorString(AVMediaError code);
QString avErrorString(AVMediaError code, bool hardwareDecodeEnabled);

#endif  // ZEPH_AV_AV_MEDIA_ERROR_H
