#ifndef CASTLANE_DLNA_UPNP_EVENT_PUBLISHER_H
#define CASTLANE_DLNA_UPNP_EVENT_PUBLISHER_H

#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dlna/upnp/http_request.h"
#include "dlna/upnp/upnp_service.h"

namespace zephcastlane::upnp {

// GENA eventing of one service: subscriptions, and NOTIFY messages with the service's changes,
// sent at most once per moderation interval. Every member but OnServiceChanged runs on the io
// thread.
class EventPublisher : public std::enable_shared_from_this<EventPublisher> {
 public:
  static constexpr std::size_t kMaxSubscriptions = 8;
  static constexpr auto kModeration = std::chrono::milliseconds(200);

  EventPublisher(asio::io_context& io, std::shared_ptr<UpnpService> service);

  // The full HTTP answer to a SUBSCRIBE (new or renewal) or UNSUBSCRIBE request.
  std::string HandleSubscribe(const HttpRequest& request, const asio::ip::address& remote);
  std::string HandleUnsubscribe(const HttpRequest& request);

  // Any thread: a variable changed; its event goes out after the moderation interval.
  void OnServiceChanged();
  void Close();

  // The callback URL a subscriber may use: a numeric IPv4 http URL on its own address.
  static std::optional<asio::ip::tcp::endpoint> ParseCallback(const std::string& header,
                                                              const asio::ip::address& remote,
                                                              std::string* path);

 private:
  struct Subscription {
    std::string sid;
    asio::ip::tcp::endpoint callback;
    std::string path;
    std::uint32_t sequence = 0;
    std::chrono::steady_clock::time_point expiry;
    std::deque<std::pair<std::uint32_t, std::string>> queue;
    bool sending = false;
    bool initialQueued = false;  // changes wait for the initial event, which must be SEQ 0
  };

  void Flush();
  void Enqueue(const std::shared_ptr<Subscription>& subscription, std::string body);
  void SendNext(const std::shared_ptr<Subscription>& subscription);
  void PruneExpired();
  std::shared_ptr<Subscription> Find(const std::string& sid) const;

  asio::io_context& io_;
  std::shared_ptr<UpnpService> service_;
  asio::steady_timer moderation_;
  std::vector<std::shared_ptr<Subscription>> subscriptions_;
  std::chrono::steady_clock::time_point last_sent_{};
  bool flush_scheduled_ = false;
  bool closed_ = false;
};

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_EVENT_PUBLISHER_H
