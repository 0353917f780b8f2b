#include "base/peer/authenticator.h"

#include <utility>

#include "base/crypto/session/message_decryptor_openssl.h"
#include "base/crypto/session/message_encryptor_openssl.h"
#include "base/log_msg.h"
#include "base/task_runner.h"

namespace base {
namespace {

using proto::internal::RequestResult_Result;

struct CodePair {
  Authenticator::ErrorCode code;
  RequestResult_Result result;
};

constexpr CodePair kCodeResults[] = {
    {Authenticator::SUCCESS, proto::internal::RequestResult_Result_CONSENT},
    {Authenticator::ACCESS_DENIED, proto::internal::RequestResult_Result_REFUSE},
    {Authenticator::CONNECTION_LIMIT, proto::internal::RequestResult_Result_OVERSTEPCONNCT},
    {Authenticator::VERSION_MISMATCH, proto::internal::RequestResult_Result_APP_VER_DIFFERENCE},
    {Authenticator::WRONG_PASSWORD, proto::internal::RequestResult_Result_VERIFY_CODE_ERROR},
    {Authenticator::PASSWORD_REQUIRED, proto::internal::RequestResult_Result_NOT_INPUT_VERIFY_CODE},
    {Authenticator::FILE_COPY_DISABLED, proto::internal::RequestResult_Result_FILE_COPY_OFF},
    {Authenticator::FILE_TRANSFER_DISABLED, proto::internal::RequestResult_Result_FILE_TRANSLFE_OFF},
    {Authenticator::PASSWORD_RETRY_LIMIT, proto::internal::RequestResult_Result_VERIFY_ERROR_LILIT},
    {Authenticator::AGREE_TIMEOUT, proto::internal::RequestResult_Result_WAIT_AGREE_TIMEOUT},
    {Authenticator::DEVICE_NOT_SUPPORTED, proto::internal::RequestResult_Result_DEVICE_NONSUPPORT},
    {Authenticator::HOST_LOCKED, proto::internal::RequestResult_Result_LOCK_LIMIT_CONNECT},
    {Authenticator::QUICK_CONNECT_REFUSED, proto::internal::RequestResult_Result_LIMIT_QUICK_CONNECT},
    {Authenticator::HOST_APP_OFFLINE, proto::internal::RequestResult_Result_QUICK_DEVICE_OFFLINE},
    {Authenticator::COMMAND_CONNECTION_LIMIT, proto::internal::RequestResult_Result_CMD_OVERSTEPCONNCT},
    {Authenticator::HOST_APP_NOT_RUNNING, proto::internal::RequestResult_Result_CMD_CONNECTION_NOT_GUI},
    {Authenticator::DEVICE_LIST_REFUSED, proto::internal::RequestResult_Result_LIMIT_DEVICE_LIST_REMOTE},
    {Authenticator::DEVICE_LIST_LOCKED,
     proto::internal::RequestResult_Result_LOCK_LIMIT_DEVICE_LIST_REMOTE},
    {Authenticator::BLACKLISTED, proto::internal::RequestResult_Result_BLACK_LIST_LIMIT},
    {Authenticator::NOT_WHITELISTED, proto::internal::RequestResult_Result_WHITE_LIST_LIMIT},
    {Authenticator::LITE_FILE_TRANSFER_LIMIT,
     proto::internal::RequestResult_Result_LITE_FILE_TRANSLFE_LIMIT},
};

}  // namespace

Authenticator::Authenticator(std::shared_ptr<TaskRunner> taskRunner)
    : timer_(WaitableTimer::SINGLE_SHOT, taskRunner), taskRunner_(std::move(taskRunner)) {}

Authenticator::~Authenticator() {
  running_->store(false);
  if (channel_) channel_->setListener(nullptr);
}

void Authenticator::start(std::unique_ptr<NetworkChannel> channel, CompletionCallback callback) {
  if (state_ != State::STOPPED) {
    LOG(ERROR) << "Trying to start an already running authenticator";
    return;
  }
  channel_ = std::move(channel);
  callback_ = std::move(callback);
  state_ = State::PENDING;
  running_->store(true);
  LOG(DEBUG) << "Authentication started for: " << channel_->peerAddress();
  // A peer or a host that never answers must not hold the connection for ever.
  timer_.start(handshakeLimit_, [this] { finish(FROM_HERE, AGREE_TIMEOUT); });
  channel_->setListener(this);
  if (onStarted() && channel_) channel_->resume();
}

std::unique_ptr<NetworkChannel> Authenticator::takeChannel() {
  if (state_ != State::SUCCESS) return nullptr;
  return std::move(channel_);
}

void Authenticator::setCancelFlag(bool cancel) {
  std::lock_guard lock(lock_);
  cancel_ = cancel;
}

bool Authenticator::isCancel() const {
  std::lock_guard lock(lock_);
  return cancel_;
}

std::string Authenticator::stateToString(State state) {
  switch (state) {
    case State::STOPPED: return "STOPPED";
    case State::PENDING: return "PENDING";
    case State::FAILED: return "FAILED";
    case State::SUCCESS: return "SUCCESS";
  }
  return "UNKNOWN";
}

std::string Authenticator::errorToString(ErrorCode errorCode) {
  switch (errorCode) {
    case SUCCESS: return "SUCCESS";
    case UNKNOWN: return "UNKNOWN";
    case NETWORK_ERROR: return "NETWORK_ERROR";
    case PROTOCOL_ERROR: return "PROTOCOL_ERROR";
    case ACCESS_DENIED: return "ACCESS_DENIED";
    case SESSION_DENIED: return "SESSION_DENIED";
    default: return "UNKNOWN";
  }
}

Authenticator::ErrorCode Authenticator::resultCodeErr(RequestResult_Result result) {
  for (const auto& pair : kCodeResults)
    if (pair.result == result) return pair.code;
  return static_cast<ErrorCode>(0);
}

RequestResult_Result Authenticator::errCodeResult(ErrorCode errorCode) {
  for (const auto& pair : kCodeResults)
    if (pair.code == errorCode) return pair.result;
  return proto::internal::RequestResult_Result_UNKNOWN;
}

std::u16string Authenticator::resultMsgErr(RequestResult_Result result) {
  switch (static_cast<int>(result)) {
    case 2: return u"远程主机已拒绝您的远控请求";
    case 3: return u"远程主机已被多台主机或移动设备远控，请等待远控结束后重新尝试";
    case 4: return u"两端软件版本不一致，请进行更新";
    case 5: return u"连接密码错误";
    case 6:
    case 7: return u"远程主机已禁止文件传输";
    case 9: return u"远程主机强制要求输入连接密码";
    case 11: return u"远程主机无应答";
    case 12: return u"连接密码多次错误，您已被限制访问远程主机\n请于%1分钟后再次尝试远控。";
    case 13: return u"暂不支持此设备";
    case 14: return u"远程主机已锁定，暂时无法远控";
    case 15: return u"远程主机暂不接受连接码远控";
    case 16: return u"远控失败，需远程主机启动主程序并同意远控";
    case 17: return u"远程主机已被多台主机或移动设备CMD远控，请等待远控结束后重新尝试";
    case 18: return u"远程主机未启动主程序，暂时无法连接";
    case 19:
    case 20: return u"远程主机暂不接受主机列表远控";
    case 21: return u"本机已被拉入黑名单无法远控";
    case 22: return u"远程主机仅同意被指定主机远控";
    case 23:
      return u"远程主机当前为Zephy远控Lite版本，暂不支持文件传输功能，如需使用请下载完整版Zephy远控。";
    default: return {};
  }
}

void Authenticator::onDisconnected(NetworkChannel::ErrorCode errorCode) {
  LOG(DEBUG) << "Network error: " << NetworkChannel::errorToString(errorCode);
  finish(FROM_HERE, errorCode == NetworkChannel::ACCESS_DENIED ? ACCESS_DENIED : NETWORK_ERROR);
}

void Authenticator::onMessageReceived(const ByteArray& buffer) {
  if (state_ != State::PENDING) return;
  if (isCancel()) return finish(FROM_HERE, CANCELED);
  onReceived(buffer);
}

void Authenticator::onMessageWritten(std::size_t) {
  if (state_ != State::PENDING) return;
  if (isCancel()) return finish(FROM_HERE, CANCELED);
  onWritten();
}

void Authenticator::sendMessage(const google::protobuf::MessageLite& message) {
  if (!channel_ || isCancel()) return;
  channel_->send(serialize(message), false);
}

void Authenticator::finish(const Location& location, ErrorCode errorCode) {
  // Only a running handshake ends, and only once. From another thread the end moves to this
  // authenticator's thread (that of its channel) without touching anything here first.
  if (!running_->load()) return;
  if (taskRunner_ && !taskRunner_->belongsToCurrentThread()) {
    taskRunner_->postTask(
        whilePending([this, location, errorCode] { finish(location, errorCode); }));
    return;
  }
  if (!channel_ || state_ != State::PENDING) return;
  running_->store(false);
  channel_->pause();
  channel_->setListener(nullptr);
  timer_.stop();
  state_ = errorCode == SUCCESS ? State::SUCCESS : State::FAILED;
  LOG(DEBUG) << "Authenticator finished with code: " << errorToString(errorCode) << " ("
             << location.toString(Location::FileNameOnly) << ")";
  if (callback_) callback_(errorCode);
}

void Authenticator::setPeerVersion(const proto::Version& version) {
  peerVersion_ = Version(version.major(), version.minor(), version.patch(), 0);
}

bool Authenticator::onSessionKeyChanged() {
  std::unique_ptr<MessageEncryptor> encryptor;
  std::unique_ptr<MessageDecryptor> decryptor;
  if (encryption_ == proto::ENCRYPTION_AES256_GCM) {
    encryptor = MessageEncryptorOpenssl::createForAes256Gcm(sessionKey_, encryptIv_);
    decryptor = MessageDecryptorOpenssl::createForAes256Gcm(sessionKey_, decryptIv_);
  } else {
    encryptor = MessageEncryptorOpenssl::createForChaCha20Poly1305(sessionKey_, encryptIv_);
    decryptor = MessageDecryptorOpenssl::createForChaCha20Poly1305(sessionKey_, decryptIv_);
  }
  if (!encryptor || !decryptor || !channel_) return false;
  channel_->setCryptorKey(encryption_, sessionKey_, encryptIv_, decryptIv_);
  channel_->setEncryptor(std::move(encryptor));
  channel_->setDecryptor(std::move(decryptor));
  return true;
}

void Authenticator::runUiCallback(UiInfo info, ResultCallback answer) {
  if (uiCallback_) uiCallback_(info, std::move(answer));
}

}  // namespace base
