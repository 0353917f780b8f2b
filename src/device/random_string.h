#ifndef ZEPH_DEVICE_RANDOM_STRING_H
#define ZEPH_DEVICE_RANDOM_STRING_H

#include <QString>

// n characters drawn uniformly from "A".."Z" followed by "0".."9" (index 0 to 35), from
// the system's cryptographic random source, since callers use the result as a session key.
// Empty for n <= 0 or when the random source fails.
QString generateRandomString(int n);

#endif  // ZEPH_DEVICE_RANDOM_STRING_H
