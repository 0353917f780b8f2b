#ifndef CASTLANE_SESSION_WIRELESS_SHARED_BASE_AUTH_TRANSPORT_H
#define CASTLANE_SESSION_WIRELESS_SHARED_BASE_AUTH_TRANSPORT_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/byte_array.h"
#include "base/net/network_channel.h"
#include "base/peer/authenticator.h"
#include "base/peer/client_config.h"
#include "base/thread.h"
#include "core/records/event_record.h"
#include "proto/key_exchange.pb.h"

namespace zephcc::wireless_shared {

// Connects a channel to a peer on a worker thread of its own, optionally authenticates it with
// the client authenticator, and hands it to the listener the caller names. Each Start ends in
// exactly one StartResult (unless Stop or destruction comes first); Send writes on the
// connected channel from any thread.
class BaseAuthTransport : public base::NetworkChannel::Listener {
 public:
  using UiHandler =
      std::function<void(base::Authenticator::UiInfo, base::Authenticator::ResultCallback)>;

  struct StartRequest {
    std::uint32_t domain = 0;  // copied into every result; must not be 0
    std::u16string host;       // ';'-separated address list
    std::uint16_t port = 0;
    bool encryptedAuth = false;
    base::NetworkChannel::Listener* listener = nullptr;  // receives the channel's events
    UiHandler uiHandler;  // answers the authenticator's questions; called on the worker
    bool keepAliveSet = false;
    std::uint32_t keepAliveInterval = 60;  // seconds
    std::uint32_t keepAliveTimeout = 15;   // seconds
    proto::Identify identify = proto::IDENTIFY_SRP;
    base::ByteArray peerPublicKey;
    base::ClientConfig clientConfig;
    proto::ServerRequest serverRequest;
  };

  struct StartResult {
    std::uint32_t code = 100;
    core::ResultRecord result = core::MakeResult(100, 0, 0, 0, 8, 0, 1, 0, "internal error", "");
    std::string token;
  };

  using Completion = std::function<void(StartResult)>;

  static constexpr std::int32_t kSendOk = 0;
  static constexpr std::int32_t kSendBadState = 9;

  BaseAuthTransport();
  BaseAuthTransport(const BaseAuthTransport&) = delete;
  BaseAuthTransport& operator=(const BaseAuthTransport&) = delete;
  ~BaseAuthTransport() override;

  void Start(const StartRequest& request, Completion done);
  void Cancel();
  void Stop();
  // 0 when the message was written or queued, 9 otherwise. Not concurrently with Start, Stop
  // or destruction.
  std::int32_t Send(base::ByteArray bytes);

  static core::ResultRecord MakeChannelErrorResult(std::uint32_t domain,
                                                   base::NetworkChannel::ErrorCode error,
                                                   const std::string& detail);
  static core::ResultRecord MakeAuthenticationResult(std::uint32_t domain,
                                                     base::Authenticator::ErrorCode error,
                                                     const std::string& detail);
  // Keep-alive interval and timeout in seconds for a configuration's session type bits.
  static std::pair<std::uint32_t, std::uint32_t> keepAlivePreset(std::int32_t sessionType);

  // base::NetworkChannel::Listener
  void onConnected() override;
  void onDisconnected(base::NetworkChannel::ErrorCode errorCode) override;
  void onDisconnectedAndDelete() override {}
  void onReconnectRequested(proto::Encryption, base::ByteArray, base::ByteArray, base::ByteArray,
                            std::string) override {}
  void onReconnected() override {}
  void onMessageReceived(const base::ByteArray&) override {}
  void onMessageWritten(std::size_t) override {}
  void onNetSpeedReport(std::int64_t, std::int64_t) override {}

 private:
  void connectStep();
  void BeginEncryptedAuth();
  void onAuthFinished(base::Authenticator::ErrorCode code);
  void forwardUi(base::Authenticator::UiInfo info, base::Authenticator::ResultCallback answer);
  void cancelStep();
  void stopStep();
  void handOver(std::uint32_t interval, std::uint32_t timeout, bool keepAlive);
  void completeWithFailure(core::ResultRecord result);
  void completeWithSuccess();
  bool canSend() const;

  std::atomic<bool> connected_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> canceled_{false};
  StartRequest request_;
  Completion completion_;
  std::unique_ptr<base::NetworkChannel> channel_;
  std::unique_ptr<base::Authenticator> authenticator_;
  base::Thread thread_;
};

}  // namespace zephcc::wireless_shared

#endif  // CASTLANE_SESSION_WIRELESS_SHARED_BASE_AUTH_TRANSPORT_H
