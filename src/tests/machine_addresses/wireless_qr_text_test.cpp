#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "common/wireless_qr_text.h"
#include "device/remote_device_mgr.h"
#include "main/global_texts.h"

namespace {

class WirelessQrTextTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CRemoteDeviceMgr::getInstance()->removeDevice(QStringLiteral("native"));
    g_nativeDeviceConnectionCode.set({});
  }

  void addNativeRecord(const QString& code) {
    g_nativeDeviceConnectionCode.set(code);
    CRemoteDevice device;
    device.connectSessionId = QStringLiteral("native");
    device.connectionCode = code;
    CRemoteDeviceMgr::getInstance()->addDevice(device);
  }
};

TEST_F(WirelessQrTextTest, EmptyWithoutNativeRecord) {
  g_nativeDeviceConnectionCode.set(QStringLiteral("123456789"));
  EXPECT_EQ(makeWirelessQrJson(), QString());
}

TEST_F(WirelessQrTextTest, CarriesTypeAndConnectionCode) {
  addNativeRecord(QStringLiteral("123456789"));
  EXPECT_EQ(makeWirelessQrJson(),
            QStringLiteral("{\"device_type\": 2,\"device_id\": \"123456789\"}"));
}

TEST_F(WirelessQrTextTest, CodeIsEscapedAsJsonString) {
  const QString code = QStringLiteral("12\",\"device_type\": 9, \"x\\");
  addNativeRecord(code);
  const QString text = makeWirelessQrJson();
  QJsonParseError error;
  const QJsonObject object = QJsonDocument::fromJson(text.toUtf8(), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
  EXPECT_EQ(object.value("device_type").toInt(), 2);
  EXPECT_EQ(object.value("device_id").toString(), code);
  EXPECT_EQ(object.size(), 2);
}

}  // namespace
