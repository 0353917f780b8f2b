// Login state and stored credentials (BaseSetting/autoLogin, group LoginCookie). The
// token and the account name are stored as the Base64 of their AES encryption under the
// deployment's default key, the format older files hold.
#include "common/aes_wrapper.h"
#include "config/settings.h"

namespace {
const QString kBaseGroup = QStringLiteral("BaseSetting");
const QString kAutoLogin = QStringLiteral("autoLogin");
const QString kGroup = QStringLiteral("LoginCookie");
const QString kToken = QStringLiteral("token");
const QString kUserId = QStringLiteral("userId");
const QString kUserName = QStringLiteral("userName");
const QString kUserPwd = QStringLiteral("userPwd");
}  // namespace

QString Settings::encodeCredential(const QString& plain) {
  return QString::fromStdString(
      encryptbase::CAESWrapper::base64_aes_256_ecb_encrypt_with_default_pkey(plain.toStdString()));
}

QString Settings::decodeCredential(const QString& stored) {
  if (stored.isEmpty()) return {};
  return QString::fromStdString(
      encryptbase::CAESWrapper::base64_aes_256_ecb_decrypt_with_default_pkey(stored.toStdString()));
}

bool Settings::getAutoLoginState() const {
  return getConfigValueFromFile(kBaseGroup, kAutoLogin, true).toBool();
}
void Settings::setAutoLoginState(bool on) { setConfigValueToFile(kBaseGroup, kAutoLogin, on); }

QString Settings::getCookie() const {
  return decodeCredential(getConfigValueFromFile(kGroup, kToken, QString()).toString());
}

qint64 Settings::getUserId() const {
  return getConfigValueFromFile(kGroup, kUserId, 0).toLongLong();
}

void Settings::setCurLoginUserToken(const QString& token, qint64 userId) {
  setConfigValueToFile(kGroup, kToken, encodeCredential(token));
  setConfigValueToFile(kGroup, kUserId, userId);
}

void Settings::setUserNameOrPwd(const QString& userName, const QString& /*password*/) {
  setConfigValueToFile(kGroup, kUserName, encodeCredential(userName));
  setConfigValueToFile(kGroup, kUserPwd, encodeCredential(QString()));
}

void Settings::getUserNameOrPwd(QString& userName, QString& password) const {
  userName = decodeCredential(getConfigValueFromFile(kGroup, kUserName, QString()).toString());
  password = decodeCredential(getConfigValueFromFile(kGroup, kUserPwd, QString()).toString());
}
