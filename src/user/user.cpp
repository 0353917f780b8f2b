#include "user/user.h"

#include <utility>

User::User(QString userId, QString token, QString encryptedJsonData)
    : m_userId(std::move(userId)),
      m_token(std::move(token)),
      m_encryJsonData(std::move(encryptedJsonData)) {}
