#include "session/wireless_shared/base_auth_transport.h"

#include <utility>

#include "base/log_msg.h"
#include "base/message_loop.h"
#include "base/message_pump_for_asio.h"
#include "base/peer/client_authenticator.h"
#include "base/task_runner.h"

namespace zephcc::wireless_shared {
namespace {

using base::Authenticator;
using base::NetworkChannel;

constexpr std::size_t kAuthBufferSize = 1'048'576;
constexpr std::uint32_t kBitAndroidWireless = 2;
constexpr std::uint32_t kBitAndroidTv = 4;
constexpr std::uint32_t kBitIosWireless = 16;

}  // namespace

BaseAuthTransport::BaseAuthTransport() = default;

BaseAuthTransport::~BaseAuthTransport() { Stop(); }

core::ResultRecord BaseAuthTransport::MakeChannelErrorResult(std::uint32_t domain,
                                                             NetworkChannel::ErrorCode error,
                                                             const std::string& detail) {
  const char* text = detail.c_str();
  switch (error) {
    case NetworkChannel::ACCESS_DENIED:
      return core::MakeResult(10, 3, domain, 6, 4, 0, 1, 0, "access denied", text);
    case NetworkChannel::SOCKET_TIMEOUT:
      return core::MakeResult(4, 8, domain, 5, 4, 1, 1, 0, "socket timeout", text);
    case NetworkChannel::CONNECT_FAILED:
      return core::MakeResult(4, 11, domain, 5, 4, 1, 1, 0, "network connect failed", text);
    default:
      return core::MakeResult(5, static_cast<std::uint32_t>(error), domain, 5, 4, 1, 1, 0,
                              "transport error", text);
  }
}

core::ResultRecord BaseAuthTransport::MakeAuthenticationResult(std::uint32_t domain,
                                                               Authenticator::ErrorCode error,
                                                               const std::string& detail) {
  const char* text = detail.c_str();
  const auto code = static_cast<std::uint32_t>(error);
  switch (error) {
    case Authenticator::SUCCESS: return core::MakeResult(0, 1, domain, 0, 8, 0, 0, 0, "ok", text);
    case Authenticator::NETWORK_ERROR:
      return core::MakeResult(5, 3, domain, 6, 4, 1, 1, 0, "authentication network error", text);
    case Authenticator::ACCESS_DENIED:
      return core::MakeResult(10, 5, domain, 6, 4, 0, 1, 0, "authentication access denied", text);
    case Authenticator::WRONG_PASSWORD:
    case Authenticator::CANCELED:
      return core::MakeResult(6, code, domain, 6, 7, 0, 1, 0, "authentication canceled", text);
    case Authenticator::AGREE_TIMEOUT:
      return core::MakeResult(4, 20, domain, 6, 7, 1, 1, 0, "authentication timeout", text);
    default:
      return core::MakeResult(100, code, domain, 6, 8, 0, 1, 0, "authentication error", text);
  }
}

std::pair<std::uint32_t, std::uint32_t> BaseAuthTransport::keepAlivePreset(
    std::int32_t sessionType) {
  const auto bits = static_cast<std::uint32_t>(sessionType);
  const bool android = (bits & (kBitAndroidWireless | kBitAndroidTv)) != 0;
  const bool ios = (bits & kBitIosWireless) != 0;
  const std::uint32_t interval = android || ios ? 10 : 60;
  const std::uint32_t timeout = android ? 20 : ios ? 30 : 15;
  return {interval, timeout};
}

void BaseAuthTransport::Start(const StartRequest& request, Completion done) {
  if (!done) return;
  if (request.domain == 0 || request.host.empty() || request.port == 0) {
    StartResult result;
    result.result =
        core::MakeResult(1, 0, request.domain, 1, 1, 0, 1, 0, "invalid start request", "");
    result.code = result.result.code;
    done(std::move(result));
    return;
  }
  Stop();
  request_ = request;
  completion_ = std::move(done);
  canceled_ = false;
  finished_ = false;
  connected_ = false;
  thread_.start(base::MessageLoop::ASIO);
  thread_.postTask([this] { connectStep(); });
}

void BaseAuthTransport::connectStep() {
  if (canceled_ || finished_ || !completion_) return;
  base::MessageLoop* loop = thread_.messageLoop();
  if (loop == nullptr || loop->pumpAsio() == nullptr) {
    return completeWithFailure(
        core::MakeResult(100, 0, request_.domain, 0, 8, 0, 1, 0, "missing asio pump", ""));
  }
  channel_ = std::make_unique<NetworkChannel>(loop->pumpAsio()->ioContext(), loop->taskRunner());
  channel_->setListener(this);
  channel_->connect(request_.host, request_.port, 0);
}

void BaseAuthTransport::onConnected() {
  if (finished_ || canceled_ || !channel_ || !completion_) return;
  channel_->setListener(nullptr);
  if (request_.encryptedAuth) return BeginEncryptedAuth();
  handOver(request_.keepAliveInterval, request_.keepAliveTimeout, request_.keepAliveSet);
}

void BaseAuthTransport::handOver(std::uint32_t interval, std::uint32_t timeout, bool keepAlive) {
  if (keepAlive) {
    channel_->setOwnKeepAlive(true, std::chrono::seconds(interval), std::chrono::seconds(timeout));
  }
  channel_->setListener(request_.listener);
  channel_->resume();
  connected_ = true;
  completeWithSuccess();
}

void BaseAuthTransport::BeginEncryptedAuth() {
  if (!channel_) {
    return completeWithFailure(
        core::MakeResult(100, 0, request_.domain, 6, 8, 0, 1, 0, "missing network channel", ""));
  }
  channel_->setReadBufferSize(kAuthBufferSize);
  channel_->setWriteBufferSize(kAuthBufferSize);
  channel_->setNoDelay(true);

  auto authenticator =
      std::make_unique<base::ClientAuthenticator>(thread_.messageLoop()->taskRunner());
  authenticator->setPeerPublicKey(request_.peerPublicKey);
  authenticator->setIdentify(request_.identify);
  authenticator->setConifg(request_.clientConfig);
  authenticator->setServerRequest(request_.serverRequest);
  authenticator->bind_Ui_CallBack(
      [this](Authenticator::UiInfo info, Authenticator::ResultCallback answer) {
        forwardUi(std::move(info), std::move(answer));
      });
  authenticator_ = std::move(authenticator);
  authenticator_->start(std::move(channel_),
                        [this](Authenticator::ErrorCode code) { onAuthFinished(code); });
}

void BaseAuthTransport::forwardUi(Authenticator::UiInfo info,
                                  Authenticator::ResultCallback answer) {
  if (!answer) return;
  if (!request_.uiHandler) {
    Authenticator::Result refusal;
    refusal.type = 1;
    refusal.code = Authenticator::CANCELED;
    refusal.info = info.info;
    answer(std::move(refusal));
    return;
  }
  // The host answers on its own thread; the answer acts on the worker, where the
  // authenticator lives, and does nothing once the handshake has ended.
  std::shared_ptr<base::TaskRunner> runner = thread_.messageLoop()->taskRunner();
  Authenticator::ResultCallback onWorker =
      [runner, answer = std::move(answer)](Authenticator::Result result) {
        if (runner->belongsToCurrentThread()) return answer(std::move(result));
        runner->postTask([answer, result = std::move(result)] { answer(result); });
      };
  request_.uiHandler(std::move(info), std::move(onWorker));
}

void BaseAuthTransport::onAuthFinished(Authenticator::ErrorCode code) {
  if (!completion_ || finished_) return;
  std::shared_ptr<base::TaskRunner> runner = thread_.messageLoop()->taskRunner();
  if (code != Authenticator::SUCCESS) {
    // Never destroyed inside its own callback.
    if (authenticator_) runner->deleteSoon(std::move(authenticator_));
    return completeWithFailure(MakeAuthenticationResult(request_.domain, code, ""));
  }
  if (!authenticator_) {
    return completeWithFailure(
        core::MakeResult(100, 0, request_.domain, 6, 8, 0, 1, 0, "auth missing on success", ""));
  }
  channel_ = authenticator_->takeChannel();
  runner->deleteSoon(std::move(authenticator_));
  if (canceled_) {
    return completeWithFailure(
        core::MakeResult(6, 0, request_.domain, 6, 7, 0, 1, 0, "authentication canceled", ""));
  }
  if (!channel_) {
    return completeWithFailure(
        core::MakeResult(100, 0, request_.domain, 6, 8, 0, 1, 0, "missing channel after auth", ""));
  }
  channel_->setHandShakeFinish(true);
  if (request_.keepAliveSet) {
    handOver(request_.keepAliveInterval, request_.keepAliveTimeout, true);
  } else {
    const auto [interval, timeout] = keepAlivePreset(request_.clientConfig.sessionType);
    handOver(interval, timeout, true);
  }
}

void BaseAuthTransport::onDisconnected(NetworkChannel::ErrorCode errorCode) {
  if (finished_ || canceled_ || !completion_) return;
  completeWithFailure(MakeChannelErrorResult(request_.domain, errorCode, ""));
}

void BaseAuthTransport::Cancel() {
  canceled_ = true;
  if (thread_.isRunning()) {
    thread_.postTask([this] { cancelStep(); });
  } else {
    cancelStep();
  }
}

void BaseAuthTransport::cancelStep() {
  if (finished_) return;
  if (authenticator_) {
    authenticator_->setCancelFlag(true);
    authenticator_.reset();
  }
  if (channel_) {
    channel_->setListener(nullptr);
    channel_->setDisconnectFlag(true);
  }
  completeWithFailure(
      core::MakeResult(6, 0, request_.domain, 6, 7, 0, 1, 0, "authentication canceled", ""));
}

void BaseAuthTransport::Stop() {
  canceled_ = true;
  if (thread_.isRunning()) {
    thread_.postTask([this] { stopStep(); });
    thread_.stop();
  } else {
    stopStep();
    thread_.stop();
  }
  completion_ = nullptr;
  finished_ = true;
  connected_ = false;
}

void BaseAuthTransport::stopStep() {
  if (completion_) {
    completeWithFailure(
        core::MakeResult(6, 0, request_.domain, 6, 7, 0, 1, 0, "authentication canceled", ""));
  }
  if (channel_) {
    channel_->setListener(nullptr);
    channel_->setDisconnectFlag(true);
    channel_.reset();
  }
  authenticator_.reset();
}

bool BaseAuthTransport::canSend() const {
  // The flags first: the channel is settled once connected is set.
  return connected_ && !canceled_ && channel_ && channel_->isConnected();
}

std::int32_t BaseAuthTransport::Send(base::ByteArray bytes) {
  if (!canSend()) return kSendBadState;
  base::MessageLoop* loop = thread_.messageLoop();
  std::shared_ptr<base::TaskRunner> runner = loop != nullptr ? loop->taskRunner() : nullptr;
  if (!runner || runner->belongsToCurrentThread()) {
    channel_->send(std::move(bytes), false);
    return kSendOk;
  }
  runner->postTask([this, bytes = std::move(bytes)]() mutable {
    if (canSend()) channel_->send(std::move(bytes), false);
  });
  return kSendOk;
}

void BaseAuthTransport::completeWithFailure(core::ResultRecord result) {
  if (!completion_) return;
  StartResult outcome;
  outcome.code = result.code;
  outcome.result = std::move(result);
  Completion done = std::move(completion_);
  completion_ = nullptr;
  finished_ = true;
  done(std::move(outcome));
}

void BaseAuthTransport::completeWithSuccess() {
  if (!completion_) return;
  StartResult outcome;
  outcome.code = 0;
  outcome.result = core::MakeResult(0, 0, request_.domain, 0, 8, 0, 0, 0, "ok", "");
  outcome.token = channel_ ? channel_->token() : std::string();
  Completion done = std::move(completion_);
  completion_ = nullptr;
  finished_ = true;
  done(std::move(outcome));
}

}  // namespace zephcc::wireless_shared
