#ifndef ZEPH_USER_USER_ACCOUNT_H
#define ZEPH_USER_USER_ACCOUNT_H

#include <QString>

// The profile part of a signed-in user, as the account service's account information
// describes it. A plain value.
class UserAccount {
 public:
  QString m_strNickName;
  QString m_strHeadFace;
  int m_iSex = 0;
  QString m_strBirthday;
  int m_iCity = 0;
  QString m_strPhone;
  // Id of the bound WeChat account; empty when none is bound.
  QString m_strWeixin;
  QString m_strWeixinNickname;
  int m_iHasUsername = 0;
  int m_iHasPassword = 0;
  QString m_strUsername;
};

#endif  // ZEPH_USER_USER_ACCOUNT_H
