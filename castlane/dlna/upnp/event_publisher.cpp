#include "dlna/upnp/event_publisher.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "dlna/upnp/http_connection.h"
#include "dlna/upnp/text_case.h"

namespace zephcastlane::upnp {
namespace {

constexpr std::uint32_t kMinTimeoutSeconds = 60;
constexpr std::uint32_t kMaxTimeoutSeconds = 1800;
constexpr auto kNotifyLimit = std::chrono::seconds(5);
constexpr auto kInitialEventDelay = std::chrono::milliseconds(100);

std::uint32_t TimeoutSeconds(const std::optional<std::string>& header) {
  if (!header) return kMaxTimeoutSeconds;
  const std::string text = Trim(*header);
  constexpr std::string_view kPrefix = "Second-";
  if (text.size() <= kPrefix.size() || !EqualsIgnoreCase(text.substr(0, kPrefix.size()), kPrefix)) {
    return kMaxTimeoutSeconds;
  }
  std::uint32_t seconds = 0;
  const char* first = text.data() + kPrefix.size();
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size()) return kMaxTimeoutSeconds;
  return std::clamp(seconds, kMinTimeoutSeconds, kMaxTimeoutSeconds);
}

std::string NewSid() {
  std::random_device random;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string sid = "uuid:";
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) sid += '-';
    sid += "0123456789abcdef"[digit(random)];
  }
  return sid;
}

std::string Error(int status, std::string_view reason) {
  return HttpConnection::FormatResponse(status, reason, "", "");
}

}  // namespace

EventPublisher::EventPublisher(asio::io_context& io, std::shared_ptr<UpnpService> service)
    : io_(io), service_(std::move(service)), moderation_(io) {}

std::optional<asio::ip::tcp::endpoint> EventPublisher::ParseCallback(
    const std::string& header, const asio::ip::address& remote, std::string* path) {
  const auto open = header.find('<');
  const auto close = header.find('>', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || close == std::string::npos) return std::nullopt;
  const std::string url = header.substr(open + 1, close - open - 1);
  constexpr std::string_view kScheme = "http://";
  if (url.compare(0, kScheme.size(), kScheme) != 0) return std::nullopt;
  const auto authority_end = url.find('/', kScheme.size());
  const std::string authority = url.substr(kScheme.size(), authority_end - kScheme.size());
  *path = authority_end == std::string::npos ? "/" : url.substr(authority_end);
  const auto colon = authority.rfind(':');
  const std::string host = authority.substr(0, colon);
  std::uint16_t port = 80;
  if (colon != std::string::npos) {
    const char* first = authority.data() + colon + 1;
    const char* last = authority.data() + authority.size();
    const auto [end, error] = std::from_chars(first, last, port);
    if (error != std::errc() || end != last || port == 0) return std::nullopt;
  }
  asio::error_code error;
  const auto address = asio::ip::make_address_v4(host, error);
  if (error) return std::nullopt;
  // Events go only back to the subscriber itself, never to a third party it names.
  asio::ip::address peer = remote;
  if (peer.is_v6() && peer.to_v6().is_v4_mapped()) {
    peer = asio::ip::make_address_v4(asio::ip::v4_mapped, peer.to_v6());
  }
  if (!peer.is_v4() || peer.to_v4() != address) return std::nullopt;
  for (const char c : *path) {
    if (c == '\r' || c == '\n' || c == ' ') return std::nullopt;
  }
  return asio::ip::tcp::endpoint(address, port);
}

std::string EventPublisher::HandleSubscribe(const HttpRequest& request,
                                            const asio::ip::address& remote) {
  if (closed_) return Error(412, "Precondition Failed");
  PruneExpired();
  const auto sid = request.Header("SID");
  const auto nt = request.Header("NT");
  const auto callback = request.Header("CALLBACK");
  const std::uint32_t timeout = TimeoutSeconds(request.Header("TIMEOUT"));
  const auto expiry = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);

  if (sid) {  // renewal
    if (nt || callback) return Error(400, "Bad Request");
    const auto subscription = Find(Trim(*sid));
    if (!subscription) return Error(412, "Precondition Failed");
    subscription->expiry = expiry;
    return HttpConnection::FormatResponse(
        200, "OK", "SID: " + subscription->sid + "\r\nTIMEOUT: Second-" + std::to_string(timeout) + "\r\n", "");
  }
  if (!nt || Trim(*nt) != "upnp:event" || !callback) return Error(412, "Precondition Failed");
  auto subscription = std::make_shared<Subscription>();
  const auto endpoint = ParseCallback(*callback, remote, &subscription->path);
  if (!endpoint) return Error(412, "Precondition Failed");
  if (subscriptions_.size() >= kMaxSubscriptions) return Error(503, "Service Unavailable");
  subscription->sid = NewSid();
  subscription->callback = *endpoint;
  subscription->expiry = expiry;
  subscriptions_.push_back(subscription);

  // The first event follows the answer that tells the subscriber its SID.
  auto timer = std::make_shared<asio::steady_timer>(io_, kInitialEventDelay);
  timer->async_wait([self = shared_from_this(), subscription, timer](const asio::error_code& error) {
    if (error || self->closed_) return;
    subscription->initialQueued = true;
    self->Enqueue(subscription, self->service_->InitialEvent());
  });
  return HttpConnection::FormatResponse(
      200, "OK", "SID: " + subscription->sid + "\r\nTIMEOUT: Second-" + std::to_string(timeout) + "\r\n", "");
}

std::string EventPublisher::HandleUnsubscribe(const HttpRequest& request) {
  const auto sid = request.Header("SID");
  if (!sid) return Error(412, "Precondition Failed");
  if (request.Header("NT") || request.Header("CALLBACK")) return Error(400, "Bad Request");
  const std::string wanted = Trim(*sid);
  const auto before = subscriptions_.size();
  std::erase_if(subscriptions_, [&](const auto& s) { return s->sid == wanted; });
  if (subscriptions_.size() == before) return Error(412, "Precondition Failed");
  return HttpConnection::FormatResponse(200, "OK", "", "");
}

void EventPublisher::OnServiceChanged() {
  asio::post(io_, [weak = weak_from_this()] {
    const auto self = weak.lock();
    if (!self || self->closed_ || self->flush_scheduled_) return;
    self->flush_scheduled_ = true;
    self->moderation_.expires_at(std::max(std::chrono::steady_clock::now(),
                                          self->last_sent_ + kModeration));
    self->moderation_.async_wait([self](const asio::error_code& error) {
      self->flush_scheduled_ = false;
      if (!error && !self->closed_) self->Flush();
    });
  });
}

void EventPublisher::Flush() {
  const std::string body = service_->TakePendingEvent();
  if (body.empty()) return;
  last_sent_ = std::chrono::steady_clock::now();
  PruneExpired();
  // A subscriber still waiting for its initial event gets these values in it.
  for (const auto& subscription : subscriptions_) {
    if (subscription->initialQueued) Enqueue(subscription, body);
  }
}

void EventPublisher::Enqueue(const std::shared_ptr<Subscription>& subscription, std::string body) {
  subscription->queue.emplace_back(subscription->sequence++, std::move(body));
  if (!subscription->sending) SendNext(subscription);
}

void EventPublisher::SendNext(const std::shared_ptr<Subscription>& subscription) {
  if (closed_ || subscription->queue.empty()) {
    subscription->sending = false;
    return;
  }
  subscription->sending = true;
  auto [sequence, body] = std::move(subscription->queue.front());
  subscription->queue.pop_front();
  auto message = std::make_shared<std::string>(
      "NOTIFY " + subscription->path + " HTTP/1.1\r\nHOST: " +
      subscription->callback.address().to_string() + ":" +
      std::to_string(subscription->callback.port()) +
      "\r\nCONTENT-TYPE: text/xml; charset=\"utf-8\"\r\nNT: upnp:event\r\nNTS: upnp:propchange\r\n"
      "SID: " + subscription->sid + "\r\nSEQ: " + std::to_string(sequence) +
      "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  auto socket = std::make_shared<asio::ip::tcp::socket>(io_);
  auto timer = std::make_shared<asio::steady_timer>(io_, kNotifyLimit);
  auto reply = std::make_shared<std::array<char, 512>>();
  timer->async_wait([socket](const asio::error_code& error) {
    asio::error_code ignored;
    if (!error) socket->close(ignored);
  });
  auto done = [self = shared_from_this(), subscription, socket, timer] {
    asio::error_code ignored;
    timer->cancel();
    socket->close(ignored);
    self->SendNext(subscription);
  };
  socket->async_connect(subscription->callback, [=](const asio::error_code& error) {
    if (error) return done();
    asio::async_write(*socket, asio::buffer(*message), [=](const asio::error_code& error, std::size_t) {
      if (error) return done();
      // The status line is enough; the subscriber closes or answers briefly.
      // The handler holds the buffer: it must outlive the read.
      socket->async_read_some(asio::buffer(*reply),
                              [done, reply](const asio::error_code&, std::size_t) { done(); });
    });
  });
}

void EventPublisher::PruneExpired() {
  const auto now = std::chrono::steady_clock::now();
  std::erase_if(subscriptions_, [now](const auto& s) { return s->expiry <= now; });
}

std::shared_ptr<EventPublisher::Subscription> EventPublisher::Find(const std::string& sid) const {
  for (const auto& subscription : subscriptions_) {
    if (subscription->sid == sid) return subscription;
  }
  return nullptr;
}

void EventPublisher::Close() {
  closed_ = true;
  moderation_.cancel();
  subscriptions_.clear();
}

}  // namespace zephcastlane::upnp
