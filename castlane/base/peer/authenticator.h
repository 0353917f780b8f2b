#ifndef CASTLANE_BASE_PEER_AUTHENTICATOR_H
#define CASTLANE_BASE_PEER_AUTHENTICATOR_H

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "base/byte_array.h"
#include "base/location.h"
#include "base/net/network_channel.h"
#include "base/version.h"
#include "base/waitable_timer.h"
#include "proto/internal.pb.h"
#include "proto/key_exchange.pb.h"

namespace google::protobuf {
class MessageLite;
}

namespace base {

class TaskRunner;

// The shared part of both ends of the peer handshake: it owns the connected channel while the
// handshake runs, passes each message to the derived class, installs the agreed session
// cipher, ends exactly once with one code, and then gives the channel to its next owner.
class Authenticator : public NetworkChannel::Listener {
 public:
  enum class State : std::int32_t { STOPPED = 0, PENDING = 1, FAILED = 2, SUCCESS = 3 };

  enum ErrorCode : std::int32_t {
    SUCCESS = 1,
    UNKNOWN = 2,
    NETWORK_ERROR = 3,
    PROTOCOL_ERROR = 4,
    ACCESS_DENIED = 5,
    SESSION_DENIED = 6,
    CONNECTION_LIMIT = 7,
    VERSION_MISMATCH = 8,
    WRONG_PASSWORD = 9,
    PASSWORD_REQUIRED = 10,
    FILE_COPY_DISABLED = 12,
    FILE_TRANSFER_DISABLED = 13,
    PASSWORD_RETRY_LIMIT = 17,
    AGREE_TIMEOUT = 20,
    CANCELED = 22,
    DEVICE_NOT_SUPPORTED = 23,
    HOST_LOCKED = 24,
    QUICK_CONNECT_REFUSED = 25,
    HOST_APP_OFFLINE = 26,
    COMMAND_CONNECTION_LIMIT = 27,
    HOST_APP_NOT_RUNNING = 28,
    DEVICE_LIST_REFUSED = 30,
    DEVICE_LIST_LOCKED = 31,
    BLACKLISTED = 32,
    NOT_WHITELISTED = 33,
    LITE_FILE_TRANSFER_LIMIT = 35,
  };

  // Kinds of question put to the host.
  enum UiType : std::int32_t { UI_WAIT_AGREE = 3, UI_BASE_INFO = 4 };

  // The question of one authentication step.
  struct UiInfo {
    std::int32_t type = 0;
    ErrorCode code = UNKNOWN;
    std::string info;  // plain text or JSON
  };

  // The host's answer.
  struct Result {
    std::int32_t type = 0;
    ErrorCode code = UNKNOWN;
    std::string info;
  };

  using ResultCallback = std::function<void(Result)>;
  // Asked at each step that needs an outside decision.
  using UiCallback = std::function<void(UiInfo, ResultCallback)>;
  using CompletionCallback = std::function<void(ErrorCode)>;

  // A handshake ends with AGREE_TIMEOUT when it has not finished this long after `start`;
  // longer than the host's 60-second consent countdown.
  static constexpr std::chrono::milliseconds kDefaultHandshakeLimit{120'000};

  explicit Authenticator(std::shared_ptr<TaskRunner> taskRunner);
  ~Authenticator() override;

  // Before `start`.
  void setHandshakeLimit(std::chrono::milliseconds limit) { handshakeLimit_ = limit; }

  // The channel must be connected and paused, with no other listener.
  void start(std::unique_ptr<NetworkChannel> channel, CompletionCallback callback);
  void bind_Ui_CallBack(UiCallback callback) { uiCallback_ = std::move(callback); }
  // The channel after a successful handshake, once; null otherwise.
  std::unique_ptr<NetworkChannel> takeChannel();
  void setCancelFlag(bool cancel);
  bool isCancel() const;
  State state() const { return state_; }

  static std::string stateToString(State state);
  static std::string errorToString(ErrorCode errorCode);
  static ErrorCode resultCodeErr(proto::internal::RequestResult_Result result);
  static proto::internal::RequestResult_Result errCodeResult(ErrorCode errorCode);
  static std::u16string resultMsgErr(proto::internal::RequestResult_Result result);

  // NetworkChannel::Listener
  void onConnected() override {}
  void onDisconnected(NetworkChannel::ErrorCode errorCode) override;
  void onDisconnectedAndDelete() override {}
  void onReconnectRequested(proto::Encryption, ByteArray, ByteArray, ByteArray,
                            std::string) override {}
  void onReconnected() override {}
  void onMessageReceived(const ByteArray& buffer) override;
  void onMessageWritten(std::size_t pending) override;
  void onNetSpeedReport(std::int64_t, std::int64_t) override {}

 protected:
  // First step; true lets the channel start reading.
  virtual bool onStarted() = 0;
  virtual void onReceived(const ByteArray& buffer) = 0;
  virtual void onWritten() = 0;

  void sendMessage(const google::protobuf::MessageLite& message);
  void finish(const Location& location, ErrorCode errorCode);
  void setPeerVersion(const proto::Version& version);
  void setPeerOsName(std::string name) { peerOsName_ = std::move(name); }
  void setPeerComputerName(std::string name) { peerComputerName_ = std::move(name); }
  // Installs the cipher of `encryption_` with the session key and IVs; false leaves the old one.
  bool onSessionKeyChanged();
  void runUiCallback(UiInfo info, ResultCallback answer);
  NetworkChannel* channel() const { return channel_.get(); }
  std::shared_ptr<TaskRunner> taskRunner() const { return taskRunner_; }
  // Wraps `task` so that it does nothing once this handshake has ended or the authenticator
  // is gone: for the host's answers and posted steps, which may come at any later time.
  template <typename F>
  auto whilePending(F task) const {
    return [running = running_, task = std::move(task)](auto&&... args) {
      if (running->load()) task(std::forward<decltype(args)>(args)...);
    };
  }

  proto::Encryption encryption_ = proto::ENCRYPTION_UNKNOWN;
  proto::Identify identify_ = proto::IDENTIFY_SRP;
  ByteArray sessionKey_;
  ByteArray encryptIv_;
  ByteArray decryptIv_;
  std::uint32_t sessionType_ = 0;
  std::int32_t sessionSubType_ = 0;
  std::string userName_;
  WaitableTimer timer_;
  Version peerVersion_;
  std::string peerOsName_;
  std::string peerComputerName_;

 private:
  std::shared_ptr<TaskRunner> taskRunner_;
  std::chrono::milliseconds handshakeLimit_ = kDefaultHandshakeLimit;
  // True while the handshake runs; tasks and answers that may outlive it test this first.
  std::shared_ptr<std::atomic<bool>> running_ = std::make_shared<std::atomic<bool>>(false);
  mutable std::mutex lock_;
  std::unique_ptr<NetworkChannel> channel_;
  CompletionCallback callback_;
  UiCallback uiCallback_;
  State state_ = State::STOPPED;
  bool cancel_ = false;  // guarded by lock_
};

}  // namespace base

#endif  // CASTLANE_BASE_PEER_AUTHENTICATOR_H
