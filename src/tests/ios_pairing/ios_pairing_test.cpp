#include <gtest/gtest.h>

#include <QJsonObject>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/logger.h"
#include "common/twinbond.h"
#include "common/utils.h"
#include "fake_twinbond.h"
#include "logger/Log.h"
#include "testsupport/loopback_services.h"

namespace {

namespace fs = std::filesystem;

class IosPairingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_ = std::make_shared<FakeTwinbond>();
    twinbond::setBackend(fake_);
  }
  void TearDown() override { twinbond::setBackend(nullptr); }

  std::shared_ptr<FakeTwinbond> fake_;
};

TEST_F(IosPairingTest, UdidLookup) {
  struct Case {
    const char* why;
    FakeTwinbond::Answer list;
    const char* serial;
    int result;
    const char* udid;
  };
  const Case cases[] = {
      {"serial matches the UDID without hyphens, in any case",
       {R"([{"Serial_number":"ABCD1234-EF56"}])", 1}, "abcd1234ef56", 0, "ABCD1234-EF56"},
      {"the first matching device of several",
       {R"([{"Serial_number":"1111"},{"Serial_number":"00008030-001A"},{"Serial_number":"00008030001a"}])", 3},
       "00008030001A", 0, "00008030-001A"},
      {"objects without the key or with an empty one",
       {R"([{"Name":"x"},{"Serial_number":""},{"Serial_number":7}])", 3}, "", -2, ""},
      {"no listed device has the serial", {R"([{"Serial_number":"ABCD"}])", 1}, "ABCE", -2, ""},
      {"a list that is not JSON", {"[{broken", 1}, "ABCD", -2, ""},
      {"a list that is an object", {R"({"Serial_number":"ABCD"})", 1}, "ABCD", -2, ""},
      {"no text with a device count", {std::nullopt, 1}, "ABCD", -2, ""},
      {"no device", {std::nullopt, 0}, "ABCD", -2, ""},
      {"the library's error passes through", {std::nullopt, -5}, "ABCD", -5, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    fake_->deviceListAnswer = c.list;
    QString udid;
    EXPECT_EQ(Utils::getUsbDeviceUdid({"ignored"}, udid, c.serial, 1000), c.result) << c.why;
    EXPECT_EQ(udid, c.udid) << c.why;
    EXPECT_EQ(fake_->calls(), std::vector<std::string>{"get_device_list 1000"}) << c.why;
    EXPECT_EQ(fake_->textsHeld(), 0u) << c.why << ": every text read is handed back";
  }
}

TEST_F(IosPairingTest, PairingAnswersTheDeviceName) {
  QString name = "unchanged";
  EXPECT_EQ(Utils::validatePairEx(name, ""), -2);
  EXPECT_TRUE(fake_->calls().empty()) << "an empty UDID never reaches the library";
  EXPECT_EQ(name, "unchanged");

  fake_->pairAnswer = {std::nullopt, -19};
  EXPECT_EQ(Utils::validatePairEx(name, "ABCD-01"), -19);
  EXPECT_EQ(name, "unchanged");

  fake_->pairAnswer = {"Anna’s iPhone", 0};
  EXPECT_EQ(Utils::validatePairEx(name, "ABCD-01"), 0);
  EXPECT_EQ(name, QString::fromUtf8("Anna’s iPhone"));

  fake_->pairAnswer = {std::nullopt, 0};
  EXPECT_EQ(Utils::validatePairEx(name, "ABCD-01"), 0);
  EXPECT_EQ(name, "");
  EXPECT_EQ(fake_->calls(), (std::vector<std::string>{"device_pair ABCD-01", "device_pair ABCD-01",
                                                      "device_pair ABCD-01"}));
  EXPECT_EQ(fake_->textsHeld(), 0u);
  EXPECT_EQ(fake_->textsReleased(), 1u);
}

TEST_F(IosPairingTest, DeviceInformation) {
  QJsonObject info{{"old", true}};
  fake_->infoAnswer = {std::nullopt, 3};
  EXPECT_EQ(Utils::getIosDeviceInfo(info, "ABCD-01"), 3);
  EXPECT_EQ(info, (QJsonObject{{"old", true}}));

  fake_->infoAnswer = {R"({"ProductType":"iPhone14,2","EthernetAddress":"aa:bb:cc:dd:ee:ff"})", 0};
  EXPECT_EQ(Utils::getIosDeviceInfo(info, "ABCD-01"), 0);
  EXPECT_EQ(info, (QJsonObject{{"ProductType", "iPhone14,2"},
                               {"EthernetAddress", "aa:bb:cc:dd:ee:ff"}}));

  fake_->infoAnswer = {R"(["not","an","object"])", 0};
  EXPECT_EQ(Utils::getIosDeviceInfo(info, ""), 0) << "no check for an empty UDID";
  EXPECT_TRUE(info.isEmpty());
  EXPECT_EQ(fake_->calls().back(), "device_info ");
  EXPECT_EQ(fake_->textsHeld(), 0u);
}

std::string readWholeFolder(const fs::path& folder) {
  std::string text;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    text += std::string(std::istreambuf_iterator<char>(in), {});
  }
  return text;
}

TEST_F(IosPairingTest, EmptyUdidIsAWarningInTheMainLog) {
  zeph::testing::TemporaryFolder folder;
  base::LoggerSettings settings;
  settings.logOutFlags = base::LoggerTarget::File;
  settings.logDir = folder.path().string();
  base::Logger::instance().startLog(settings);
  QString name;
  EXPECT_EQ(Utils::validatePairEx(name, ""), -2);
  base::Logger::instance().stopLog();
  const std::string log = readWholeFolder(folder.path());
  EXPECT_NE(log.find("WARNING"), std::string::npos) << log;
  EXPECT_NE(log.find("skip device_pair because UDID is empty"), std::string::npos) << log;
}

TEST_F(IosPairingTest, EveryStepWritesAUsbLogLine) {
  zeph::testing::TemporaryFolder folder;
  base::LoggerSettings settings;
  settings.logOutFlags = base::LoggerTarget::File;
  settings.logDir = folder.path().string();
  ASSERT_TRUE(LoggerUsb::initLogger(settings, false));

  fake_->deviceListAnswer = {R"([{"Serial_number":"ABCD-12"}])", 1};
  fake_->pairAnswer = {"iPad", 0};
  fake_->infoAnswer = {R"({"ProductType":"iPad8,1"})", 0};
  QString udid;
  QString name;
  QJsonObject info;
  ASSERT_EQ(Utils::getUsbDeviceUdid({}, udid, "abcd12", 1000), 0);
  ASSERT_EQ(Utils::validatePairEx(name, udid), 0);
  ASSERT_EQ(Utils::getIosDeviceInfo(info, udid), 0);
  LoggerUsb::shutdownLogger();
  LoggerUsb::initLogger(base::LoggerSettings{}, false);

  std::vector<std::string> messages;
  std::istringstream lines(readWholeFolder(folder.path()));
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.find(" INFO utils_ios_pairing.cpp:"), std::string::npos) << line;
    messages.push_back(line.substr(line.find("] ") + 2));
  }
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "get_device_list 1 ",
                          R"(get_device_list [{"Serial_number":"ABCD-12"}] )",
                          "serialNumber abcd12 ",
                          "udid ABCD-12 ",
                          "r1 0 ",
                          "name iPad ",
                          "infoResult.r1 0 ",
                          R"(infoResult.r0 {"ProductType":"iPad8,1"} )",
                      }));
}

// The real back end with no usbmuxd to ask: the list fails at once instead of waiting, and
// pairing reports an error.
TEST(ImobiledeviceBackendTest, WithoutUsbmuxdEveryCallFails) {
  zeph::testing::TemporaryFolder folder;
  const std::string socket = "UNIX:" + (folder.path() / "no-usbmuxd").string();
  ::setenv("USBMUXD_SOCKET_ADDRESS", socket.c_str(), 1);
  const auto backend = twinbond::makeImobiledeviceBackend();
  const twinbond::Result list = backend->deviceList(200);
  EXPECT_LE(list.status, 0);
  EXPECT_EQ(list.text, nullptr);
  const twinbond::Result paired = backend->pair("00008030-001A");
  EXPECT_NE(paired.status, 0);
  EXPECT_EQ(paired.text, nullptr);
  const twinbond::Result noUdid = backend->info("");
  EXPECT_NE(noUdid.status, 0);
  ::unsetenv("USBMUXD_SOCKET_ADDRESS");
}

}  // namespace
