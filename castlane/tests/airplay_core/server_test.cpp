// The core as a whole over loopback: DNS-SD records through a real avahi-daemon, /info and
// OPTIONS through curl, a start that cannot advertise, a stable identity.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <algorithm>
#include <regex>

#include "airplay/core/airplay_server.h"
#include "airplay/core/state_directory.h"
#include "recording_host.h"
#include "test_helpers.h"
#include "testsupport/loopback_services.h"

namespace zephcastlane::airplay_core::testing {
namespace {

using namespace std::chrono_literals;
using zeph::testing::AvahiSandbox;
using zeph::testing::TemporaryFolder;

constexpr const char* kName = "Zeph Test Receiver";
constexpr const char* kEscapedName = "Zeph\\032Test\\032Receiver";

std::string BrowseLines(const std::string& type) {
  // -k keeps the raw service type; -p escapes spaces as \032 and "@" as \064.
  return Capture("avahi-browse -rptk " + type + " 2>/dev/null | grep '^='");
}

int RtspPort(const RecordingHost& host) {
  std::lock_guard lock(host.mutex);
  // The newest start's port.
  for (auto line = host.log_lines.rbegin(); line != host.log_lines.rend(); ++line) {
    std::smatch match;
    if (std::regex_search(*line, match, std::regex("on port (\\d+)"))) return std::stoi(match[1]);
  }
  return 0;
}

std::vector<std::uint8_t> InfoBody(int port) {
  const std::string body =
      Capture("curl -s --max-time 5 -H 'CSeq: 1' http://127.0.0.1:" + std::to_string(port) + "/info");
  return std::vector<std::uint8_t>(body.begin(), body.end());
}

// A dictionary's keys in the order they were written.
std::vector<std::string> KeysInOrder(plist_t dict) {
  std::vector<std::string> keys;
  plist_dict_iter iter = nullptr;
  plist_dict_new_iter(dict, &iter);
  for (;;) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(dict, iter, &key, &value);
    if (!key) break;
    keys.emplace_back(key);
    free(key);
  }
  free(iter);
  return keys;
}


class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("AVAHI_COMPAT_NOWARN", "1", 1);
    SetStateDirectoryForTesting(state_.path());
  }
  void TearDown() override {
    airplay_server_stop();
    SetStateDirectoryForTesting({});
  }
  int Start() { return airplay_server_start(kName, nullptr, 0, 0, 7, &host_.table()); }

  TemporaryFolder state_;
  RecordingHost host_;
};

TEST_F(ServerTest, AdvertisesAnswersInfoAndOptionsAndWithdrawsOnStop) {
  std::string why;
  auto sandbox = AvahiSandbox::start(&why);
  if (!sandbox) GTEST_SKIP() << why;

  ASSERT_EQ(Start(), 1);
  EXPECT_EQ(Start(), 1) << "a second start while running changes nothing";
  const int port = RtspPort(host_);
  ASSERT_GT(port, 0);

  // /info: a binary property list with the receiver's keys.
  const auto info = InfoBody(port);
  plist_t root = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(info.data()), info.size(), &root);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(KeysInOrder(root),
            (std::vector<std::string>{"deviceID", "pk", "txtAirPlay", "features", "name",
                                      "audioLatencies", "audioFormats", "pi", "vv", "statusFlags",
                                      "keepAliveLowPower", "sourceVersion",
                                      "keepAliveSendStatsAsBody", "model", "macAddress",
                                      "displays"}));
  EXPECT_EQ(KeysInOrder(plist_array_get_item(plist_dict_get_item(root, "displays"), 0)),
            (std::vector<std::string>{"uuid", "widthPhysical", "heightPhysical", "width",
                                      "widthPixels", "height", "heightPixels", "rotation",
                                      "refreshRate", "maxFPS", "overscanned", "features"}));
  uint64_t features = 0;
  plist_get_uint_val(plist_dict_get_item(root, "features"), &features);
  EXPECT_EQ(features, 0x400527FFFE6ULL);
  char* name = nullptr;
  plist_get_string_val(plist_dict_get_item(root, "name"), &name);
  EXPECT_STREQ(name, kName);
  free(name);
  char* device_id = nullptr;
  plist_get_string_val(plist_dict_get_item(root, "deviceID"), &device_id);
  const std::string id = device_id ? device_id : "";
  free(device_id);
  char* pk_data = nullptr;
  uint64_t pk_length = 0;
  plist_get_data_val(plist_dict_get_item(root, "pk"), &pk_data, &pk_length);
  ASSERT_EQ(pk_length, 32u);
  std::string pk_hex;
  for (uint64_t i = 0; i < pk_length; ++i) {
    char part[3];
    std::snprintf(part, sizeof(part), "%02x", static_cast<unsigned char>(pk_data[i]));
    pk_hex += part;
  }
  free(pk_data);
  // "txtAirPlay" is the _airplay._tcp TXT record as registered: its strings in order.
  {
    char* txt_data = nullptr;
    uint64_t txt_length = 0;
    plist_get_data_val(plist_dict_get_item(root, "txtAirPlay"), &txt_data, &txt_length);
    std::vector<std::string> strings;
    for (uint64_t i = 0; i < txt_length;) {
      const auto size = static_cast<unsigned char>(txt_data[i]);
      strings.emplace_back(txt_data + i + 1, std::min<uint64_t>(size, txt_length - i - 1));
      i += 1 + size;
    }
    free(txt_data);
    EXPECT_EQ(strings, (std::vector<std::string>{
                           "deviceid=" + id, "features=0x527FFFE6,0x400", "flags=0x44",
                           "model=AppleTV3,2", "pk=" + pk_hex, "pw=false",
                           "pi=9b490770-64af-7395-1c75-56ee5f20b689", "srcvers=220.68", "vv=2"}));
  }
  plist_t display = plist_array_get_item(plist_dict_get_item(root, "displays"), 0);
  uint64_t width = 0;
  plist_get_uint_val(plist_dict_get_item(display, "width"), &width);
  EXPECT_EQ(width, 1920u);
  plist_free(root);

  // Signals that interrupt the core's waits do not end it.
  struct sigaction action {};
  action.sa_handler = [](int) {};
  ::sigaction(SIGUSR1, &action, nullptr);  // no SA_RESTART: waits return EINTR
  for (int i = 0; i < 50; ++i) {
    ::kill(::getpid(), SIGUSR1);
    ::usleep(2000);
  }
  EXPECT_FALSE(InfoBody(port).empty()) << "the daemon still answers after interrupted waits";

  // A CSeq starting with "0" is forbidden.
  const std::string forbidden = Capture(
      "python3 -c \"import socket; s = socket.create_connection(('127.0.0.1', " +
      std::to_string(port) +
      ")); s.sendall(b'GET /info RTSP/1.0\\r\\nCSeq: 0\\r\\n\\r\\n'); print(s.recv(200).decode())\"");
  EXPECT_NE(forbidden.find("403 Forbidden"), std::string::npos) << forbidden;

  const std::string options = Capture("curl -s -i --max-time 5 -X OPTIONS -H 'CSeq: 2' http://127.0.0.1:" +
                                      std::to_string(port) + "/");
  EXPECT_NE(options.find("Public: SETUP, RECORD, PAUSE, FLUSH, TEARDOWN, OPTIONS, GET_PARAMETER, "
                         "SET_PARAMETER\r\n"),
            std::string::npos)
      << options;
  EXPECT_NE(options.find("CSeq: 2"), std::string::npos);

  {
    const int fd = ConnectLoopback(port);
    const std::string request = "RECORD rtsp://127.0.0.1/1 RTSP/1.0\r\nCSeq: 3\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    const std::string record = ReceiveWithin(fd, 2000ms);
    EXPECT_NE(record.find("Audio-Latency: 11025\r\n"), std::string::npos) << record;
    ::close(fd);
  }

  // 30 connections at most; a request without CSeq gets no answer and keeps its connection.
  {
    std::vector<int> clients;
    // Each from its own address: one address may hold only a few of the slots.
    for (int i = 0; i < 30; ++i) clients.push_back(ConnectLoopback(port, static_cast<std::uint8_t>(2 + i)));
    const std::string no_cseq = "GET /info RTSP/1.0\r\n\r\n";
    const std::string info = "GET /info RTSP/1.0\r\nCSeq: 5\r\n\r\n";
    ASSERT_EQ(::send(clients[0], no_cseq.data(), no_cseq.size(), MSG_NOSIGNAL), static_cast<ssize_t>(no_cseq.size()));
    EXPECT_EQ(ReceiveWithin(clients[0], 300ms), "");
    ASSERT_EQ(::send(clients[0], info.data(), info.size(), MSG_NOSIGNAL), static_cast<ssize_t>(info.size()));
    EXPECT_EQ(ReceiveWithin(clients[0], 2000ms).rfind("RTSP/1.0 200 OK", 0), 0u);
    const int extra = ConnectLoopback(port);  // the kernel queues it; the daemon does not take it
    ::send(extra, info.data(), info.size(), MSG_NOSIGNAL);
    EXPECT_EQ(ReceiveWithin(extra, 500ms), "") << "a 31st sender waits while 30 are open";
    ::close(clients.back());
    clients.pop_back();
    EXPECT_EQ(ReceiveWithin(extra, 3000ms).rfind("RTSP/1.0 200 OK", 0), 0u) << "taken once a slot is free";
    ::close(extra);
    for (int fd : clients) ::close(fd);
  }

  // DNS-SD records as a browser on the network sees them.
  std::string airplay, raop;
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] {
        airplay = BrowseLines("_airplay._tcp");
        raop = BrowseLines("_raop._tcp");
        return airplay.find(kEscapedName) != std::string::npos &&
               raop.find(kEscapedName) != std::string::npos;
      },
      15s))
      << airplay << raop;
  const std::string port_field = ";" + std::to_string(port) + ";";
  EXPECT_NE(airplay.find(";Zeph\\032Test\\032Receiver;_airplay._tcp;"), std::string::npos) << airplay;
  EXPECT_NE(airplay.find(port_field), std::string::npos) << airplay;
  for (const std::string& txt :
       {"\"deviceid=" + id + "\"", std::string("\"features=0x527FFFE6,0x400\""),
        std::string("\"flags=0x44\""), std::string("\"model=AppleTV3,2\""), "\"pk=" + pk_hex + "\"",
        std::string("\"pw=false\""), std::string("\"pi=9b490770-64af-7395-1c75-56ee5f20b689\""),
        std::string("\"srcvers=220.68\""), std::string("\"vv=2\"")}) {
    EXPECT_NE(airplay.find(txt), std::string::npos) << txt << "\n" << airplay;
  }
  std::string hex_id;
  for (char c : id)
    if (c != ':') hex_id += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_NE(raop.find(";" + hex_id + "\\064Zeph\\032Test\\032Receiver;_raop._tcp;"), std::string::npos) << raop;
  EXPECT_NE(raop.find(port_field), std::string::npos) << raop;
  for (const char* txt : {"\"ch=2\"", "\"cn=0,1,2,3\"", "\"et=0,3,5\"", "\"ft=0x527FFFE6,0x400\"",
                          "\"am=AppleTV3,2\"", "\"sr=44100\"", "\"tp=UDP\"", "\"vs=220.68\"",
                          "\"vn=65537\"", "\"txtvers=1\""}) {
    EXPECT_NE(raop.find(txt), std::string::npos) << txt << "\n" << raop;
  }
  EXPECT_NE(raop.find("\"pk=" + pk_hex + "\""), std::string::npos);
  // The whole _raop._tcp record in its order (avahi-browse lists a record's strings last first).
  EXPECT_NE(raop.find(";\"pk=" + pk_hex +
                      "\" \"vn=65537\" \"vs=220.68\" \"sf=0x4\" \"txtvers=1\" \"tp=UDP\" \"sv=false\" "
                      "\"ss=16\" \"sr=44100\" \"pw=false\" \"rhd=5.6.0.0\" \"md=0,1,2\" \"am=AppleTV3,2\" "
                      "\"ft=0x527FFFE6,0x400\" \"vv=2\" \"et=0,3,5\" \"da=true\" \"cn=0,1,2,3\" \"ch=2\"\n"),
            std::string::npos)
      << raop;

  airplay_server_stop();
  EXPECT_FALSE(zeph::testing::loopbackPortAccepts(static_cast<std::uint16_t>(port)));
  EXPECT_TRUE(zeph::testing::waitUntil(
      [] {
        return BrowseLines("_airplay._tcp").find(kEscapedName) == std::string::npos &&
               BrowseLines("_raop._tcp").find(kEscapedName) == std::string::npos;
      },
      15s));

  // The signing identity lives in a private file and survives a restart.
  const auto identity = state_.path() / "pairing-identity.ed25519";
  struct stat status {};
  ASSERT_EQ(::stat(identity.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  ASSERT_EQ(Start(), 1);
  const auto again = InfoBody(RtspPort(host_));
  root = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(again.data()), again.size(), &root);
  ASSERT_NE(root, nullptr);
  plist_get_data_val(plist_dict_get_item(root, "pk"), &pk_data, &pk_length);
  std::string pk_again;
  for (uint64_t i = 0; i < pk_length; ++i) {
    char part[3];
    std::snprintf(part, sizeof(part), "%02x", static_cast<unsigned char>(pk_data[i]));
    pk_again += part;
  }
  free(pk_data);
  plist_get_string_val(plist_dict_get_item(root, "deviceID"), &device_id);
  EXPECT_EQ(std::string(device_id ? device_id : ""), id) << "the device id is stable too";
  free(device_id);
  plist_free(root);
  EXPECT_EQ(pk_again, pk_hex);
}

TEST_F(ServerTest, StartWithoutDnsSdDaemonFailsAndLeavesNothingRunning) {
  // Hold the sandbox lock so that no test's avahi-daemon runs meanwhile.
  const int lock = ::open("/tmp/zeph-avahi-sandbox.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  if (zeph::testing::runProgram({"avahi-daemon", "--check"}) == 0) {
    ::close(lock);
    GTEST_SKIP() << "an avahi-daemon runs on this machine";
  }
  EXPECT_EQ(Start(), 0);
  {
    std::lock_guard guard(host_.mutex);
    ASSERT_FALSE(host_.errors.empty());
    EXPECT_EQ(host_.errors.back(), 11) << "the DNS-SD failure is reported with its code";
  }
  // A failed start leaves nothing running: the next attempt starts from scratch again.
  EXPECT_EQ(Start(), 0);
  ::close(lock);
}

}  // namespace
}  // namespace zephcastlane::airplay_core::testing
