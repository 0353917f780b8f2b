#ifndef CASTLANE_DLNA_UPNP_SSDP_SERVER_H
#define CASTLANE_DLNA_UPNP_SSDP_SERVER_H

#include <asio.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dlna/upnp/http_request.h"

namespace zephcastlane::upnp {

// What one root device announces.
struct SsdpAdvertisement {
  std::string uuid;  // without "uuid:"
  std::string deviceType;
  std::vector<std::string> serviceTypes;
  std::uint16_t httpPort = 0;
  // Asked for every search; false keeps the device quiet (its alive goes on).
  std::function<bool()> answersSearches;
};

// SSDP on 239.255.255.250:1900 on every up, multicast-capable IPv4 interface: alive and
// byebye announcements for the registered devices, and answers to M-SEARCH requests with the
// address of the interface the search arrived on. Every member runs on the io thread.
class SsdpServer {
 public:
  static constexpr std::uint32_t kMaxAgeSeconds = 1800;

  explicit SsdpServer(asio::io_context& io);
  ~SsdpServer();
  SsdpServer(const SsdpServer&) = delete;
  SsdpServer& operator=(const SsdpServer&) = delete;

  // 0, or kUpnpSocketError when the port cannot be opened.
  int Open();
  void Close();

  void Register(SsdpAdvertisement advertisement);  // announces alive at once
  void Unregister(const std::string& uuid);        // announces byebye

  // The responses that answer one search, for tests and the fuzzer: (ST, USN) pairs.
  static std::vector<std::pair<std::string, std::string>> MatchSearch(
      const HttpRequest& request, const SsdpAdvertisement& advertisement);

 private:
  struct Interface {
    unsigned index = 0;
    asio::ip::address_v4 address;
    std::unique_ptr<asio::ip::udp::socket> sender;
  };

  void ReadNext();
  void OnReadable();
  void AnswerSearch(const HttpRequest& request, const asio::ip::udp::endpoint& from,
                    const asio::ip::address_v4& local);
  void Announce(const SsdpAdvertisement& advertisement, bool alive);
  void ScheduleRefresh();
  asio::ip::address_v4 AddressForInterface(unsigned index, asio::ip::address_v4 fallback) const;

  asio::io_context& io_;
  asio::ip::udp::socket socket_;
  asio::steady_timer refresh_;
  std::vector<Interface> interfaces_;
  std::map<std::string, SsdpAdvertisement> advertisements_;
  bool open_ = false;
};

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_SSDP_SERVER_H
