#include <gtest/gtest.h>

#include <libusb.h>

#include <QString>

#include <filesystem>
#include <vector>

#include "common/libusb_helper.h"

namespace {

using EpData = libusbHelper::EpData;

libusb_endpoint_descriptor endpoint(std::uint8_t address, std::uint16_t maxPacketSize) {
  libusb_endpoint_descriptor descriptor{};
  descriptor.bLength = LIBUSB_DT_ENDPOINT_SIZE;
  descriptor.bDescriptorType = LIBUSB_DT_ENDPOINT;
  descriptor.bEndpointAddress = address;
  descriptor.bmAttributes = LIBUSB_TRANSFER_TYPE_BULK;
  descriptor.wMaxPacketSize = maxPacketSize;
  return descriptor;
}

// Descriptor records as libusb hands them out, built here so the walkers can run without
// devices. The vectors own the memory the records point into.
struct Setting {
  std::uint8_t number;
  std::uint8_t interfaceClass;
  std::uint8_t subclass;
  std::vector<libusb_endpoint_descriptor> endpoints;
  std::uint8_t length = LIBUSB_DT_INTERFACE_SIZE;
};

class Configuration {
 public:
  Configuration(std::uint8_t value, std::vector<std::vector<Setting>> interfaces)
      : settings_(std::move(interfaces)) {
    for (auto& alternates : settings_) {
      auto& records = descriptors_.emplace_back();
      for (auto& setting : alternates) {
        libusb_interface_descriptor descriptor{};
        descriptor.bLength = setting.length;
        descriptor.bDescriptorType = LIBUSB_DT_INTERFACE;
        descriptor.bInterfaceNumber = setting.number;
        descriptor.bInterfaceClass = setting.interfaceClass;
        descriptor.bInterfaceSubClass = setting.subclass;
        descriptor.bNumEndpoints = static_cast<std::uint8_t>(setting.endpoints.size());
        descriptor.endpoint = setting.endpoints.data();
        records.push_back(descriptor);
      }
    }
    for (auto& records : descriptors_) {
      interfaces_.push_back({records.data(), static_cast<int>(records.size())});
    }
    config_.bLength = LIBUSB_DT_CONFIG_SIZE;
    config_.bDescriptorType = LIBUSB_DT_CONFIG;
    config_.bConfigurationValue = value;
    config_.bNumInterfaces = static_cast<std::uint8_t>(interfaces_.size());
    config_.interface = interfaces_.data();
  }
  Configuration(const Configuration&) = delete;

  const libusb_config_descriptor* get() const { return &config_; }
  const libusb_interface_descriptor* setting(std::size_t i, std::size_t alt = 0) const {
    return &descriptors_[i][alt];
  }

 private:
  std::vector<std::vector<Setting>> settings_;
  std::vector<std::vector<libusb_interface_descriptor>> descriptors_;
  std::vector<libusb_interface> interfaces_;
  libusb_config_descriptor config_{};
};

TEST(LibusbHelperTest, EndpointsAreTheLargestOfEachDirectionFirstOfEqualsKept) {
  const Configuration config(1, {{{0, 0xFF, 0x2A,
                                   {endpoint(0x81, 64), endpoint(0x02, 512), endpoint(0x83, 512),
                                    endpoint(0x84, 512), endpoint(0x05, 256)}}}});
  EpData data;
  data.config = 7;
  data.interface = 3;
  ASSERT_TRUE(libusbHelper::GetInOutEndPoint(config.setting(0), &data));
  EXPECT_EQ(data.epIn, 0x83);
  EXPECT_EQ(data.epInMaxPacketSize, 512);
  EXPECT_EQ(data.epOut, 0x02);
  EXPECT_EQ(data.epOutMaxPacketSize, 512);
  EXPECT_EQ(data.config, 7);  // configuration and interface are not touched
  EXPECT_EQ(data.interface, 3);

  const Configuration noEndpoints(1, {{{0, 0xFF, 0x2A, {}}}});
  ASSERT_TRUE(libusbHelper::GetInOutEndPoint(noEndpoints.setting(0), &data));
  EXPECT_EQ(data.epIn, 0);
  EXPECT_EQ(data.epInMaxPacketSize, -1);
  EXPECT_EQ(data.epOut, 0);
  EXPECT_EQ(data.epOutMaxPacketSize, -1);

  EXPECT_FALSE(libusbHelper::GetInOutEndPoint(nullptr, &data));
  EXPECT_FALSE(libusbHelper::GetInOutEndPoint(config.setting(0), nullptr));
}

TEST(LibusbHelperTest, InterfaceIsFoundByVendorClassAndSubclassAcrossAlternateSettings) {
  const Configuration config(
      4, {{{0, 0x06, 0x01, {endpoint(0x81, 64)}}},            // still image, not vendor
          {{1, 0xFF, 0xFE, {endpoint(0x85, 512), endpoint(0x04, 512)}}},  // multiplexer
          {{2, 0xFF, 0x2A, {endpoint(0x86, 64)}, 0},           // empty setting is skipped
           {2, 0x0A, 0x2A, {endpoint(0x87, 64)}},              // right subclass, wrong class
           {2, 0xFF, 0x2A, {endpoint(0x88, 512), endpoint(0x09, 512)}}}});
  EpData quickTime;
  EXPECT_EQ(libusbHelper::FindInterfaceForSubclass(config.get(), 0x2A, &quickTime), 2);
  EXPECT_EQ(quickTime.epIn, 0x88);
  EXPECT_EQ(quickTime.epOut, 0x09);

  EpData missing;
  EXPECT_EQ(libusbHelper::FindInterfaceForSubclass(config.get(), 0x42, &missing), -1);
  EXPECT_EQ(libusbHelper::FindInterfaceForSubclass(nullptr, 0x2A, &missing), -1);
  EXPECT_EQ(libusbHelper::FindInterfaceForSubclass(config.get(), 0x2A, nullptr), -1);
}

TEST(LibusbHelperTest, ConfigurationHoldingTheQuickTimeInterfaceIsRecorded) {
  // An iOS device's usual layout: the multiplexer in configuration 1... and configuration 4
  // with the QuickTime interface but no multiplexer.
  const Configuration usual(1, {{{1, 0xFF, 0xFE, {endpoint(0x81, 512), endpoint(0x02, 512)}}}});
  const Configuration quickTimeOnly(4, {{{0, 0x01, 0x01, {}}},
                                        {{3, 0xFF, 0x2A, {endpoint(0x85, 512), endpoint(0x05, 512)}}}});
  EpData mux;
  EpData quickTime;
  libusbHelper::FindConfigurationInterfaces(usual.get(), &mux, &quickTime);
  libusbHelper::FindConfigurationInterfaces(quickTimeOnly.get(), &mux, &quickTime);
  EXPECT_EQ(mux.config, 1);
  EXPECT_EQ(mux.interface, 1);
  EXPECT_EQ(quickTime.config, 4);
  EXPECT_EQ(quickTime.interface, 3);
  EXPECT_EQ(quickTime.epIn, 0x85);
  EXPECT_EQ(quickTime.epOut, 0x05);
  EXPECT_EQ(quickTime.epInMaxPacketSize, 512);

  EpData a;
  EpData b;
  EXPECT_FALSE(libusbHelper::FindConfigurations(nullptr, &a, &b));
  EXPECT_FALSE(libusbHelper::IsValidIosDeviceWithActiveQTConfig(nullptr, &a, &b));
}

std::size_t openDescriptorCount() {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// This machine has no USB devices: every look-up answers "not found" in its own terms, and
// the contexts the helper makes for itself are released again.
TEST(LibusbHelperTest, WithoutDevicesLookUpsGiveTheirCodesAndLeakNoContext) {
  libusb_context* context = nullptr;
  ASSERT_EQ(libusb_init(&context), LIBUSB_SUCCESS);
  libusb_device** list = nullptr;
  const ssize_t devices = libusb_get_device_list(context, &list);
  libusb_free_device_list(list, 1);
  if (devices != 0) {
    libusb_exit(context);
    GTEST_SKIP() << "USB devices are present";
  }

  int error = 99;
  EXPECT_EQ(libusbHelper::openDevice(context, 0x05AC, 0x12A8, 1, error), nullptr);
  EXPECT_EQ(error, 2);
  error = 99;
  EXPECT_EQ(libusbHelper::openDevice(context, 0x05AC, 0x12A8, QStringLiteral("abc"), error),
            nullptr);
  EXPECT_EQ(error, 99);  // left as the caller set it
  EXPECT_EQ(libusbHelper::openDevice(nullptr, 0x05AC, 0x12A8, QStringLiteral("abc"), error),
            nullptr);
  EXPECT_EQ(libusbHelper::findDevice(context, 0x05AC, 0x12A8, QStringLiteral("abc"), error), 2);
  EXPECT_EQ(error, 2);
  EXPECT_EQ(libusbHelper::findDevice(context, 0x05AC, 0x12A8, 1), 2);

  QString serial = QStringLiteral("unchanged");
  EXPECT_EQ(libusbHelper::loadDeviceSerialNumber(serial, context, 0x05AC, 0x12A8, 1), 2);
  EXPECT_EQ(libusbHelper::ilsc_disable_qtConfig(0x05AC, 0x12A8, "abc", context),
            libusbHelper::kOpenFailed);
  libusb_exit(context);

  // Warm up once: libusb keeps process-wide pieces after its first context.
  EXPECT_EQ(libusbHelper::loadDeviceSerialNumber(serial, 0x05AC, 0x12A8, 1), 2);
  const std::size_t before = openDescriptorCount();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(libusbHelper::loadDeviceSerialNumber(serial, 0x05AC, 0x12A8, 1), 2);
    EXPECT_EQ(libusbHelper::ilsc_disable_qtConfig(0x05AC, 0x12A8, nullptr, nullptr),
              libusbHelper::kOpenFailed);
    EXPECT_FALSE(libusbHelper::disableIosQuickTimeConfig(0x05AC, 0x12A8, "abc", nullptr));
  }
  EXPECT_EQ(openDescriptorCount(), before);
  EXPECT_EQ(serial, QStringLiteral("unchanged"));
}

}  // namespace
