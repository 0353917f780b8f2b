#include "dlna/upnp/ssdp_server.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstring>

#include "dlna/upnp/text_case.h"
#include "dlna/upnp/upnp_result.h"

namespace zephcastlane::upnp {
namespace {

constexpr const char* kGroup = "239.255.255.250";
constexpr std::uint16_t kPort = 1900;
constexpr const char* kServer = "Linux/6 UPnP/1.0 ZephLumiray/1.0";
constexpr int kMulticastTtl = 2;

// "urn:domain:device:Name:3" splits into ("urn:domain:device:Name:", 3).
bool SplitVersion(const std::string& type, std::string* stem, int* version) {
  const auto colon = type.rfind(':');
  if (colon == std::string::npos || colon + 1 >= type.size()) return false;
  int value = 0;
  const char* first = type.data() + colon + 1;
  const char* last = type.data() + type.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return false;
  *stem = type.substr(0, colon + 1);
  *version = value;
  return true;
}

// A type search matches our type of the same kind at the same or a higher version.
bool TypeMatches(const std::string& searched, const std::string& offered) {
  if (searched == offered) return true;
  std::string searched_stem, offered_stem;
  int searched_version = 0, offered_version = 0;
  return SplitVersion(searched, &searched_stem, &searched_version) &&
         SplitVersion(offered, &offered_stem, &offered_version) &&
         searched_stem == offered_stem && searched_version <= offered_version;
}

std::string Usn(const std::string& uuid, const std::string& type) {
  return type.empty() ? "uuid:" + uuid : "uuid:" + uuid + "::" + type;
}

// Every (NT, USN) pair a root device announces.
std::vector<std::pair<std::string, std::string>> Notifications(const SsdpAdvertisement& ad) {
  std::vector<std::pair<std::string, std::string>> all = {
      {"upnp:rootdevice", Usn(ad.uuid, "upnp:rootdevice")},
      {"uuid:" + ad.uuid, Usn(ad.uuid, "")},
      {ad.deviceType, Usn(ad.uuid, ad.deviceType)}};
  for (const auto& service : ad.serviceTypes) all.emplace_back(service, Usn(ad.uuid, service));
  return all;
}

std::string Location(const asio::ip::address_v4& address, std::uint16_t port) {
  return "http://" + address.to_string() + ":" + std::to_string(port) + "/description.xml";
}

}  // namespace

SsdpServer::SsdpServer(asio::io_context& io) : io_(io), socket_(io), refresh_(io) {}

SsdpServer::~SsdpServer() { Close(); }

int SsdpServer::Open() {
  if (open_) return kUpnpOk;
  asio::error_code error;
  socket_.open(asio::ip::udp::v4(), error);
  if (error) return kUpnpSocketError;
  socket_.set_option(asio::socket_base::reuse_address(true), error);
  const int on = 1;
  ::setsockopt(socket_.native_handle(), IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
  socket_.bind(asio::ip::udp::endpoint(asio::ip::address_v4::any(), kPort), error);
  if (error) {
    socket_.close(error);
    return kUpnpSocketError;
  }
  socket_.non_blocking(true, error);

  const auto group = asio::ip::make_address_v4(kGroup);
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) == 0) {
    for (ifaddrs* at = list; at != nullptr; at = at->ifa_next) {
      if (at->ifa_addr == nullptr || at->ifa_addr->sa_family != AF_INET) continue;
      if ((at->ifa_flags & IFF_UP) == 0 || (at->ifa_flags & IFF_MULTICAST) == 0) continue;
      const auto* in = reinterpret_cast<const sockaddr_in*>(at->ifa_addr);
      Interface entry;
      entry.index = ::if_nametoindex(at->ifa_name);
      entry.address = asio::ip::address_v4(ntohl(in->sin_addr.s_addr));
      socket_.set_option(asio::ip::multicast::join_group(group, entry.address), error);
      if (error) continue;
      entry.sender = std::make_unique<asio::ip::udp::socket>(io_);
      entry.sender->open(asio::ip::udp::v4(), error);
      if (!error) entry.sender->set_option(asio::ip::multicast::outbound_interface(entry.address), error);
      if (!error) entry.sender->set_option(asio::ip::multicast::hops(kMulticastTtl), error);
      if (!error) entry.sender->bind(asio::ip::udp::endpoint(entry.address, 0), error);
      if (error) continue;
      interfaces_.push_back(std::move(entry));
    }
    ::freeifaddrs(list);
  }
  open_ = true;
  ReadNext();
  ScheduleRefresh();
  return kUpnpOk;
}

void SsdpServer::Close() {
  if (!open_) return;
  for (const auto& [uuid, advertisement] : advertisements_) Announce(advertisement, false);
  advertisements_.clear();
  asio::error_code ignored;
  refresh_.cancel();
  socket_.close(ignored);
  interfaces_.clear();
  open_ = false;
}

void SsdpServer::Register(SsdpAdvertisement advertisement) {
  const std::string uuid = advertisement.uuid;
  auto& stored = advertisements_[uuid] = std::move(advertisement);
  if (open_) Announce(stored, true);
}

void SsdpServer::Unregister(const std::string& uuid) {
  const auto found = advertisements_.find(uuid);
  if (found == advertisements_.end()) return;
  if (open_) Announce(found->second, false);
  advertisements_.erase(found);
}

void SsdpServer::Announce(const SsdpAdvertisement& advertisement, bool alive) {
  const asio::ip::udp::endpoint group(asio::ip::make_address_v4(kGroup), kPort);
  for (auto& interface : interfaces_) {
    for (const auto& [nt, usn] : Notifications(advertisement)) {
      std::string message = "NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\n";
      if (alive) {
        message += "CACHE-CONTROL: max-age=" + std::to_string(kMaxAgeSeconds) +
                   "\r\nLOCATION: " + Location(interface.address, advertisement.httpPort) +
                   "\r\nSERVER: " + kServer + "\r\n";
      }
      message += "NT: " + nt + "\r\nNTS: " + (alive ? "ssdp:alive" : "ssdp:byebye") +
                 "\r\nUSN: " + usn + "\r\n\r\n";
      asio::error_code ignored;
      interface.sender->send_to(asio::buffer(message), group, 0, ignored);
    }
  }
}

void SsdpServer::ScheduleRefresh() {
  // Alive goes out again well within max-age, so control points never let the device expire.
  refresh_.expires_after(std::chrono::seconds(kMaxAgeSeconds / 3));
  refresh_.async_wait([this](const asio::error_code& error) {
    if (error || !open_) return;
    for (const auto& [uuid, advertisement] : advertisements_) Announce(advertisement, true);
    ScheduleRefresh();
  });
}

void SsdpServer::ReadNext() {
  socket_.async_wait(asio::socket_base::wait_read, [this](const asio::error_code& error) {
    if (error || !open_) return;
    OnReadable();
    ReadNext();
  });
}

void SsdpServer::OnReadable() {
  for (int budget = 0; budget < 64; ++budget) {
    std::array<char, 2048> buffer{};
    sockaddr_in from{};
    iovec vector{buffer.data(), buffer.size()};
    std::array<char, CMSG_SPACE(sizeof(in_pktinfo))> control{};
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &vector;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    const ssize_t received = ::recvmsg(socket_.native_handle(), &message, MSG_DONTWAIT);
    if (received <= 0) return;
    if ((message.msg_flags & MSG_TRUNC) != 0) continue;
    unsigned index = 0;
    asio::ip::address_v4 local;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(&message, header)) {
      if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO) {
        in_pktinfo info{};
        std::memcpy(&info, CMSG_DATA(header), sizeof info);
        index = static_cast<unsigned>(info.ipi_ifindex);
        local = asio::ip::address_v4(ntohl(info.ipi_spec_dst.s_addr));
      }
    }
    const auto request =
        HttpRequestParser::ParseDatagram(std::string_view(buffer.data(), static_cast<std::size_t>(received)));
    if (!request || request->method != "M-SEARCH" || request->target != "*") continue;
    const asio::ip::udp::endpoint sender(asio::ip::address_v4(ntohl(from.sin_addr.s_addr)),
                                         ntohs(from.sin_port));
    AnswerSearch(*request, sender, AddressForInterface(index, local));
  }
}

asio::ip::address_v4 SsdpServer::AddressForInterface(unsigned index,
                                                     asio::ip::address_v4 fallback) const {
  for (const auto& interface : interfaces_) {
    if (interface.index == index) return interface.address;
  }
  return fallback;
}

std::vector<std::pair<std::string, std::string>> SsdpServer::MatchSearch(
    const HttpRequest& request, const SsdpAdvertisement& advertisement) {
  std::vector<std::pair<std::string, std::string>> matches;
  const auto man = request.Header("MAN");
  const auto st_header = request.Header("ST");
  if (!man || Trim(*man) != "\"ssdp:discover\"" || !st_header) return matches;
  const std::string st = Trim(*st_header);
  const auto all = Notifications(advertisement);
  if (st == "ssdp:all") return all;
  for (const auto& [nt, usn] : all) {
    if (st == nt) return {{nt, usn}};
  }
  if (TypeMatches(st, advertisement.deviceType)) {
    return {{st, Usn(advertisement.uuid, st)}};
  }
  for (const auto& service : advertisement.serviceTypes) {
    if (TypeMatches(st, service)) return {{st, Usn(advertisement.uuid, st)}};
  }
  return matches;
}

void SsdpServer::AnswerSearch(const HttpRequest& request, const asio::ip::udp::endpoint& from,
                              const asio::ip::address_v4& local) {
  if (local.is_unspecified()) return;
  for (const auto& [uuid, advertisement] : advertisements_) {
    if (advertisement.answersSearches && !advertisement.answersSearches()) continue;
    for (const auto& [st, usn] : MatchSearch(request, advertisement)) {
      const std::string response =
          "HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=" + std::to_string(kMaxAgeSeconds) +
          "\r\nEXT:\r\nLOCATION: " + Location(local, advertisement.httpPort) +
          "\r\nSERVER: " + kServer + "\r\nST: " + st + "\r\nUSN: " + usn +
          "\r\nContent-Length: 0\r\n\r\n";
      asio::error_code ignored;
      socket_.send_to(asio::buffer(response), from, 0, ignored);
    }
  }
}

}  // namespace zephcastlane::upnp
