// Login state: the encoded token and account name, the user id, and no stored password.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "common/aes_wrapper.h"
#include "tests/fixtures/settings_sandbox.h"
#include "tests/fixtures/test_deployment.h"

namespace {

using zeph::testing::fileText;
using zeph::testing::readIni;
using zeph::testing::SettingsSandbox;
using zeph::testing::TestDeployment;
using zeph::testing::TestSettings;
using zeph::testing::writeIni;

QString encoded(const QString& plain) {
  return QString::fromStdString(
      encryptbase::CAESWrapper::base64_aes_256_ecb_encrypt_with_default_pkey(plain.toStdString()));
}

class LoginSettingsTest : public ::testing::Test {
 protected:
  TestDeployment deployment_;
  SettingsSandbox box_;
  TestSettings store_;
};

TEST_F(LoginSettingsTest, NothingStoredReadsEmpty) {
  QString name = "x", password = "y";
  store_.getUserNameOrPwd(name, password);
  EXPECT_TRUE(name.isEmpty());
  EXPECT_TRUE(password.isEmpty());
  EXPECT_TRUE(store_.getCookie().isEmpty());
  EXPECT_EQ(store_.getUserId(), 0);
  EXPECT_TRUE(store_.getAutoLoginState());
}

TEST_F(LoginSettingsTest, TokenAndUserIdRoundTripWithTheTokenEncoded) {
  QSignalSpy changed(&store_, &Settings::settingChanged);
  const QString token = QStringLiteral("令牌+/=é-123");
  store_.setCurLoginUserToken(token, 9007199254740993LL);
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed.at(0).at(0).toString(), "token");
  EXPECT_EQ(changed.at(1).at(0).toString(), "userId");

  EXPECT_EQ(readIni(box_.clientConfigFile(), "LoginCookie", "token").toString(), encoded(token));
  EXPECT_EQ(readIni(box_.clientConfigFile(), "LoginCookie", "userId").toString(), "9007199254740993");
  EXPECT_EQ(store_.getCookie(), token);
  EXPECT_EQ(store_.getUserId(), 9007199254740993LL);

  // Clearing leaves the encoding of the empty text, which reads back empty.
  store_.setCurLoginUserToken(QString(), 0);
  EXPECT_FALSE(readIni(box_.clientConfigFile(), "LoginCookie", "token").toString().isEmpty());
  EXPECT_TRUE(store_.getCookie().isEmpty());
  EXPECT_EQ(store_.getUserId(), 0);
}

TEST_F(LoginSettingsTest, AccountNameIsKeptButThePasswordNever) {
  QSignalSpy changed(&store_, &Settings::settingChanged);
  const QString name = QStringLiteral("用户 Ünïcode");
  store_.setUserNameOrPwd(name, "Secret-Pa55");
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed.at(0).at(0).toString(), "userName");
  EXPECT_EQ(changed.at(1).at(0).toString(), "userPwd");

  EXPECT_EQ(readIni(box_.clientConfigFile(), "LoginCookie", "userName").toString(), encoded(name));
  EXPECT_EQ(readIni(box_.clientConfigFile(), "LoginCookie", "userPwd").toString(), encoded(""));
  const std::string text = fileText(box_.clientConfigFile());
  EXPECT_EQ(text.find("Secret-Pa55"), std::string::npos);
  EXPECT_EQ(text.find(encoded("Secret-Pa55").toStdString()), std::string::npos);

  QString readName, readPassword = "stale";
  store_.getUserNameOrPwd(readName, readPassword);
  EXPECT_EQ(readName, name);
  EXPECT_TRUE(readPassword.isEmpty());
}

TEST_F(LoginSettingsTest, APasswordAnOlderFileHoldsStillDecodes) {
  writeIni(box_.clientConfigFile(), "LoginCookie", "userPwd", encoded("old"));
  QString name, password;
  store_.getUserNameOrPwd(name, password);
  EXPECT_EQ(password, "old");
  // The next save replaces it.
  store_.setUserNameOrPwd("n", "old");
  store_.getUserNameOrPwd(name, password);
  EXPECT_TRUE(password.isEmpty());
}

}  // namespace
