#ifndef ZEPH_USER_TRUST_USER_INFO_H
#define ZEPH_USER_TRUST_USER_INFO_H

#include <QMetaType>
#include <QString>

#include <cstdint>

// One account whose devices may cast to this computer without asking the local user.
struct TrustUserInfo {
  QString reMark;          // the local user's remark on the account
  QString phoneNumber;     // as the cast request reported it
  QString id;              // the account's user id; the identity of an entry
  int64_t trustTime = 0;   // seconds since the Unix epoch
  int64_t lastCastScreenTime = 0;
  int32_t lastCastScreenType = 0;  // 1 local network, 2 cloud

  friend bool operator==(const TrustUserInfo&, const TrustUserInfo&) = default;
};
Q_DECLARE_METATYPE(TrustUserInfo)

#endif  // ZEPH_USER_TRUST_USER_INFO_H
