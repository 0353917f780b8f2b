// Telling Android phones, accessory mode and other USB devices apart.
#include <gtest/gtest.h>

#include "common/usb_utils.h"
#include "main/global_texts.h"

namespace {

USBDeviceInfo device(std::int32_t vid, std::int32_t pid, const char* className = "AndroidUsbDeviceClass",
                     const char* service = "WinUSB", const char* description = "ADB Interface") {
  USBDeviceInfo info;
  info.vid = vid;
  info.pid = pid;
  info.className = QString::fromUtf8(className);
  info.service = QString::fromUtf8(service);
  info.deviceDesc = QString::fromUtf8(description);
  return info;
}

class UsbUtilsTest : public testing::Test {
 protected:
  void SetUp() override { loadGlobalTextsFromResources(); }
  void TearDown() override { loadGlobalTextsFromResources(); }
};

TEST_F(UsbUtilsTest, AndroidAndAccessoryMode) {
  USBDeviceInfo composite = device(0x18D1, 0x4EE7);
  composite.isComposite = true;
  const struct {
    USBDeviceInfo info;
    bool android;
    bool accessory;
    const char* why;
  } cases[] = {
      {device(0x18D1, 0x4EE7), true, false, "Google phone"},
      {device(0x18D1, 0x2D01), false, true, "accessory mode is no phone"},
      {device(0x18D1, 0x2D0F), false, true, "last accessory product"},
      {device(0x18D1, 0x2D10), true, false, "past the accessory range"},
      {device(0x12D1, 0x107E, "HIDClass"), false, false, "input class, whatever the vendor"},
      {device(0x04E8, 0x6860, "USBKeyboard"), false, false, "keyboard class"},
      {device(0x04E8, 0x6860, "usbkeyboard"), true, false, "the class check is case-sensitive"},
      {composite, false, false, "an interface of a composite device"},
      {device(0x05AC, 0x12A8), false, false, "not an Android vendor"},
      {device(0x339B, 0), false, false, "no product id"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(USBUtils::isAndroidDevice(c.info), c.android) << c.why;
    EXPECT_EQ(USBUtils::isAOA(c.info), c.accessory) << c.why;
  }
  EXPECT_TRUE(USBUtils::isAOA(QStringLiteral("usb\\vid_18d1&pid_2d0f")));
  EXPECT_FALSE(USBUtils::isAOA(QStringLiteral("USB\\VID_18D1&PID_2D10")));
  EXPECT_FALSE(USBUtils::isAOA(QStringLiteral("USB\\VID_18D1")));
}

TEST_F(UsbUtilsTest, OtherDevices) {
  const struct {
    USBDeviceInfo info;
    bool other;
    const char* why;
  } cases[] = {
      {device(0x18D1, -1), true, "no product id"},
      {device(0x0BDA, 0x5411, "USB", "USBHUB3", "Generic Hub"), true, "hub service, any case"},
      {device(0x046D, 0xC52B, "HIDClass", "HidUsb", "USB Input"), true, "service word"},
      {device(0x1234, 0x0001, "Media", "usbaudio2", "Headset AUDIO"), true, "description word"},
      {device(0x0781, 0x5583, "DiskDrive", "USBSTOR", "SanDisk usb flash drive"), true, "filter text, any case"},
      {device(0x04E8, 0x6860), false, "a phone"},
  };
  for (const auto& c : cases) EXPECT_EQ(USBUtils::isOtherDevice(c.info), c.other) << c.why;
}

TEST_F(UsbUtilsTest, FilterTextMustBeAnObjectWithAnArray) {
  const QStringList builtIn = USBUtils::getAndroidUsbDeviceDescFilter();
  EXPECT_TRUE(builtIn.contains(QStringLiteral("USB Flash Drive")));
  EXPECT_TRUE(builtIn.contains(QStringLiteral("Redmi 电脑音箱")));

  g_AndroidUsbDeviceFilterSetting.set(QStringLiteral("// remark\n{\"Description\": [\"Alpha\", 7] /* c */}"));
  EXPECT_EQ(USBUtils::getAndroidUsbDeviceDescFilter(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("7")}));

  const USBDeviceInfo drive = device(0x0781, 0x5583, "DiskDrive", "USBSTOR", "USB Flash Drive");
  for (const char* text : {"not json", "{\"Description\": \"Alpha\"}", "{\"Other\": []}", "[\"Alpha\"]", ""}) {
    g_AndroidUsbDeviceFilterSetting.set(QString::fromUtf8(text));
    EXPECT_TRUE(USBUtils::getAndroidUsbDeviceDescFilter().isEmpty()) << text;
    EXPECT_FALSE(USBUtils::isOtherDevice(drive)) << text << ": only the built-in rules remain";
  }
}

TEST_F(UsbUtilsTest, HardwareIds) {
  const struct {
    const char* text;
    bool ok;
    std::int32_t vid, pid, mi;
  } cases[] = {
      {"USB\\VID_18D1&PID_4EE7&MI_01", true, 0x18D1, 0x4EE7, 1},
      {"USB\\VID_18D1&PID_4EE7&REV_0404&MI_12", true, 0x18D1, 0x4EE7, 12},
      {"usb\\vid_2717&pid_ff48", true, 0x2717, 0xFF48, -1},
      {"USB\\VID_339B", true, 0x339B, 0x107D, -1},
      {"USB\\VID_05AC", false, 0x05AC, -1, -1},
      {"USB\\ROOT_HUB30", false, -1, -1, -1},
      {"USB\\VID_18D1&PID_4EE7&MI_0A", true, 0x18D1, 0x4EE7, 0},
  };
  for (const auto& c : cases) {
    std::int32_t vid = 5, pid = 5, mi = 5;
    EXPECT_EQ(extractHardwareId(QString::fromLatin1(c.text), vid, pid, mi), c.ok) << c.text;
    EXPECT_EQ(vid, c.vid) << c.text;
    EXPECT_EQ(pid, c.pid) << c.text;
    EXPECT_EQ(mi, c.mi) << c.text;
  }
}

TEST_F(UsbUtilsTest, MultiStringAndDebugText) {
  EXPECT_EQ(ToMultiString({}), std::wstring(1, L'\0'));
  EXPECT_EQ(ToMultiString({L"ab", L"c"}), std::wstring(L"ab\0c\0\0", 6));

  USBDeviceInfo info = device(0x18D1, 0x4EE7);
  info.instanceId = QStringLiteral("USB\\1");
  info.driver = QStringLiteral("{id}");
  QString text;
  QDebug(&text) << info;
  EXPECT_TRUE(text.startsWith(QStringLiteral("\n\t          instanceId: USB\\1\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\t      device vid pid: 18D1:4EE7\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\t              driver: WinUSB({id})\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\t         isComposite: false\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\t        lowerFilters: \n\t    parentInstanceId: \n")));

  USBDeviceInfo same;
  same.instanceId = info.instanceId;
  EXPECT_TRUE(same == info);
}

}  // namespace
