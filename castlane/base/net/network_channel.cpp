#include "base/net/network_channel.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include <asio/connect.hpp>
#include <asio/error.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include "base/crypto/session/large_number_increment.h"
#include "base/crypto/session/message_decryptor_fake.h"
#include "base/crypto/session/message_encryptor_fake.h"
#include "base/log_msg.h"
#include "base/net/net_time_scale.h"
#include "base/net/network_channel_proxy.h"
#include "base/net/tcp_keep_alive.h"
#include "base/net/variable_size_writer.h"
#include "base/utf_string_conversions.h"

namespace base {
namespace {

using std::chrono::steady_clock;

constexpr auto kConnectTimeout = std::chrono::seconds(3);
constexpr auto kDelayedClose = std::chrono::milliseconds(200);

// Now plus `delay`, capped at the clock's largest time.
steady_clock::time_point expiryAfter(std::chrono::nanoseconds delay) {
  const auto now = steady_clock::now();
  if (delay > steady_clock::time_point::max() - now) return steady_clock::time_point::max();
  return now + std::chrono::duration_cast<steady_clock::duration>(delay);
}

// Empties and reallocates only when the buffer must grow, so old contents are never copied.
void resizeBuffer(ByteArray& buffer, std::size_t size) {
  if (buffer.capacity() < size) {
    buffer.clear();
    buffer.shrink_to_fit();
    buffer.reserve(size);
  }
  buffer.resize(size);
}

NetworkChannel::ErrorCode mapAsioError(const asio::error_code& error) {
  if (error == asio::error::host_not_found || error == asio::error::connection_refused ||
      error == asio::error::address_in_use || error == asio::error::timed_out ||
      error == asio::error::host_unreachable || error == asio::error::network_down)
    return NetworkChannel::CONNECT_FAILED;
  if (error == asio::error::connection_reset || error == asio::error::eof)
    return NetworkChannel::REMOTE_HOST_CLOSED;
  return NetworkChannel::UNKNOWN;
}

std::deque<std::string> splitAddresses(const std::string& list) {
  std::deque<std::string> pieces;
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t end = list.find(';', start);
    if (end == std::string::npos) {
      pieces.push_back(list.substr(start));
      break;
    }
    pieces.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace

NetworkChannel::NetworkChannel(asio::io_context& ioContext, std::shared_ptr<TaskRunner> taskRunner)
    : ioContext_(ioContext),
      socket_(ioContext),
      resolver_(std::make_unique<asio::ip::tcp::resolver>(ioContext)),
      connectTimer_(ioContext),
      connected_(false),
      encryptor_(std::make_unique<MessageEncryptorFake>()),
      decryptor_(std::make_unique<MessageDecryptorFake>()),
      readRecord_(std::make_shared<ChannelLifetimeRecord>()),
      writeRecord_(std::make_shared<ChannelLifetimeRecord>()) {
  proxy_ = std::make_shared<NetworkChannelProxy>(std::move(taskRunner), this, writeRecord_);
}

NetworkChannel::NetworkChannel(asio::ip::tcp::socket&& socket, asio::io_context& ioContext,
                               std::shared_ptr<TaskRunner> taskRunner)
    : ioContext_(ioContext),
      socket_(std::move(socket)),
      connectTimer_(ioContext),
      connected_(true),
      encryptor_(std::make_unique<MessageEncryptorFake>()),
      decryptor_(std::make_unique<MessageDecryptorFake>()),
      taskRunner_(std::move(taskRunner)),
      readRecord_(std::make_shared<ChannelLifetimeRecord>()),
      writeRecord_(std::make_shared<ChannelLifetimeRecord>()) {
  proxy_ = std::make_shared<NetworkChannelProxy>(taskRunner_, this, writeRecord_);
}

NetworkChannel::~NetworkChannel() {
  writeRecord_->destroy();
  readRecord_->destroy();
  proxy_->willDestroyCurrentChannel();
  proxy_.reset();
  stopConnection();
  listener_ = nullptr;
  aliveToken_.reset();
}

void NetworkChannel::setListener(Listener* listener) { listener_ = listener; }

void NetworkChannel::setDisconnectFlag(bool disconnect) {
  LOG(DEBUG) << "setDisconnectFlag:" << disconnect;
  disconnect_ = disconnect;
}

void NetworkChannel::setEncryptor(std::unique_ptr<MessageEncryptor> encryptor) {
  std::lock_guard lock(writeMutex_);
  encryptor_ = std::move(encryptor);
}

void NetworkChannel::setDecryptor(std::unique_ptr<MessageDecryptor> decryptor) {
  decryptor_ = std::move(decryptor);
}

void NetworkChannel::setCryptorKey(proto::Encryption encryption, ByteArray key,
                                   ByteArray encryptIv, ByteArray decryptIv) {
  encryption_ = encryption;
  sessionKey_ = std::move(key);
  encryptIv_ = std::move(encryptIv);
  decryptIv_ = std::move(decryptIv);
}

std::string NetworkChannel::errorToString(ErrorCode errorCode) {
  static constexpr const char* kNames[] = {
      "UNKNOWN",       "SUCCESS",           "INVALID_PROTOCOL",
      "ACCESS_DENIED", "NETWORK_ERROR",     "CONNECTION_REFUSED",
      "REMOTE_HOST_CLOSED", "SPECIFIED_HOST_NOT_FOUND", "SOCKET_TIMEOUT",
      "ADDRESS_IN_USE", "ADDRESS_NOT_AVAILABLE"};
  const int value = static_cast<int>(errorCode);
  const char* name = value >= 1 && value <= 10 ? kNames[value] : "UNKNOWN";
  return std::string(name) + " (" + std::to_string(value) + ")";
}

std::u16string NetworkChannel::peerAddress() const {
  asio::error_code error;
  if (!socket_.is_open()) return {};
  const auto endpoint = socket_.remote_endpoint(error);
  if (error) return {};
  return utf16FromLocal8Bit(endpoint.address().to_string());
}

// Connecting --------------------------------------------------------------------------------

void NetworkChannel::connect(std::u16string_view addresses, std::uint16_t port,
                             std::uint16_t logPort) {
  if (connected_ || !resolver_) return;
  remainingAddresses_ = splitAddresses(local8BitFromUtf16(addresses));
  if (remainingAddresses_.empty()) {
    onErrorOccurred(FROM_HERE, asio::error::host_not_found, logPort);
    return;
  }
  port_ = port;
  tryNextAddress();
}

void NetworkChannel::tryNextAddress() {
  const std::string host = std::move(remainingAddresses_.front());
  remainingAddresses_.pop_front();
  LOG(DEBUG) << "onConnect " << host << " " << port_;
  std::weak_ptr<int> alive = aliveToken_;
  resolver_->async_resolve(
      host, std::to_string(port_),
      [this, alive](const asio::error_code& error, asio::ip::tcp::resolver::results_type results) {
        if (alive.expired()) return;
        onResolved(error, std::move(results));
      });
}

void NetworkChannel::onResolved(const asio::error_code& error,
                                asio::ip::tcp::resolver::results_type results) {
  LOG(ERROR) << "async_resolve:" << error.category().name() << ":" << error.value();
  if (error) {
    if (!remainingAddresses_.empty()) {
      tryNextAddress();
      return;
    }
    onErrorOccurred(FROM_HERE, error, port_);
    return;
  }

  auto timedOut = std::make_shared<bool>(false);
  std::weak_ptr<int> alive = aliveToken_;
  connectTimer_.expires_at(expiryAfter(kConnectTimeout));
  connectTimer_.async_wait([this, alive, timedOut](const asio::error_code& timerError) {
    if (timerError || alive.expired()) return;
    LOG(DEBUG) << "Connect timeout!";
    *timedOut = true;
    asio::error_code ignored;
    socket_.cancel(ignored);
    socket_.close(ignored);
  });
  asio::async_connect(socket_, results,
                      [this, alive, timedOut](const asio::error_code& connectError,
                                              const asio::ip::tcp::endpoint&) {
                        if (alive.expired()) return;
                        onConnectFinished(connectError, timedOut);
                      });
}

void NetworkChannel::onConnectFinished(const asio::error_code& error,
                                       const std::shared_ptr<bool>& timedOut) {
  connectTimer_.cancel();
  if (error) {
    LOG(ERROR) << "async_connect:" << error.category().name() << ":" << error.value();
    if (!remainingAddresses_.empty()) {
      tryNextAddress();
      return;
    }
    if (error == asio::error::operation_aborted && *timedOut)
      onErrorOccurred(FROM_HERE, asio::error::timed_out, port_);
    else
      onErrorOccurred(FROM_HERE, error, port_);
    return;
  }

  LOG(ERROR) << "connect succeed";
  // A length prefix cut off by the end of the last connection must not prefix this one's data.
  sizeReader_ = VariableSizeReader();
  readRecord_->revive();
  connected_ = true;
  disconnect_ = false;
  {
    std::lock_guard lock(writeMutex_);
    pendingClose_ = -1;
  }
  if (reconnect_) {
    LOG(DEBUG) << "reconnect_ succeed";
    reconnect_ = false;
    readState_ = READ_NONE;
    paused_ = true;
    resume();
    if (listener_) listener_->onReconnected();
    return;
  }
  if (listener_) listener_->onConnected();
}

// Reading -----------------------------------------------------------------------------------

void NetworkChannel::pause() { paused_ = true; }

void NetworkChannel::resume() {
  LOG(DEBUG) << "resume connected_ " << connected_.load() << " paused_ " << paused_.load();
  if (!connected_ || !paused_) return;
  LOG(DEBUG) << "resume paused_ false";
  paused_ = false;
  if (readState_ >= READ_SIZE && readState_ <= READ_USER_DATA) return;
  if (readState_ == READ_PENDING) {
    Guard guard = readRecord_->acquire();
    if (!guard) return;
    readState_ = READ_NONE;
    if (!deliverMessage(guard)) return;
    // The listener may have paused, or paused and resumed (which started the next read).
    if (paused_ || readState_ != READ_NONE) return;
  }
  LOG(DEBUG) << "resume doReadSize";
  doReadSize();
}

template <typename Handler>
void NetworkChannel::startRead(ReadState state, SharedBuffer buffer, Handler handler) {
  Guard guard = readRecord_->acquire();
  if (!guard) return;
  readState_ = state;
  std::shared_ptr<ChannelLifetimeRecord> record = readRecord_;
  const std::uint64_t generation = guard.generation();
  auto target = asio::buffer(*buffer);
  asio::async_read(socket_, target,
                   [this, record, generation, buffer, handler](const asio::error_code& error,
                                                               std::size_t count) {
                     Guard held = record->acquire(generation);
                     if (!held) return;
                     if (!error && count == buffer->size()) storeReadData(*buffer);
                     (this->*handler)(held, error, count);
                   });
}

void NetworkChannel::storeReadData(ByteArray& data) {
  switch (readState_) {
    case READ_SIZE:
      *sizeReader_.buffer() = data[0];
      break;
    case READ_SERVICE_DATA:
      readBuffer_.resize(ServiceHeader::kSize);
      readBuffer_.insert(readBuffer_.end(), data.begin(), data.end());
      break;
    default:
      readBuffer_ = std::move(data);
      break;
  }
}

void NetworkChannel::doReadSize() {
  startRead(READ_SIZE, std::make_shared<ByteArray>(1), &NetworkChannel::onReadSize);
}

void NetworkChannel::onReadSize(const Guard& guard, const asio::error_code& error,
                                std::size_t count) {
  (void)guard;
  if (error) return onErrorOccurred(FROM_HERE, error, 0);
  if (count != 1) return onErrorOccurred(FROM_HERE, INVALID_PROTOCOL, 0);
  addRxBytes(1);
  const auto size = sizeReader_.messageSize();
  if (!size) return doReadSize();
  if (*size > kMaxMessageSize) {
    onErrorOccurred(FROM_HERE, INVALID_PROTOCOL, 0);
    LOG(ERROR) << "onReadSize  > kMaxMessageSize";
    return;
  }
  if (*size == 0) return doReadServiceHeader();
  doReadUserData(*size);
}

void NetworkChannel::doReadServiceHeader() {
  startRead(READ_SERVICE_HEADER, std::make_shared<ByteArray>(ServiceHeader::kSize),
            &NetworkChannel::onReadServiceHeader);
}

void NetworkChannel::onReadServiceHeader(const Guard&, const asio::error_code& error,
                                         std::size_t count) {
  if (error) return onErrorOccurred(FROM_HERE, error, 0);
  if (count != ServiceHeader::kSize) return onErrorOccurred(FROM_HERE, INVALID_PROTOCOL, 0);
  addRxBytes(ServiceHeader::kSize);
  const ServiceHeader header = ServiceHeader::parse(readBuffer_.data());
  if (header.length > kMaxMessageSize) {
    onErrorOccurred(FROM_HERE, INVALID_PROTOCOL, 0);
    LOG(ERROR) << "onReadServiceHeader  > kMaxMessageSize";
    return;
  }
  if (header.type != ServiceHeader::KEEP_ALIVE) {
    onErrorOccurred(FROM_HERE, INVALID_PROTOCOL, 0);
    LOG(ERROR) << "ServiceHeader is not";
    return;
  }
  if (header.length == 0) {
    onErrorOccurred(FROM_HERE, INVALID_PROTOCOL, 0);
    LOG(ERROR) << "header->length  0";
    return;
  }
  doReadServiceData(header.length);
}

void NetworkChannel::doReadServiceData(std::uint32_t length) {
  startRead(READ_SERVICE_DATA, std::make_shared<ByteArray>(length),
            &NetworkChannel::onReadServiceData);
}

void NetworkChannel::onReadServiceData(const Guard& guard, const asio::error_code& error,
                                       std::size_t count) {
  (void)guard;
  if (error) return onErrorOccurred(FROM_HERE, error, 0);
  if (readBuffer_.size() != ServiceHeader::kSize + count)
    return onErrorOccurred(FROM_HERE, INVALID_PROTOCOL, 0);
  addRxBytes(count);
  const ServiceHeader header = ServiceHeader::parse(readBuffer_.data());
  if (header.type != ServiceHeader::KEEP_ALIVE)
    return onErrorOccurred(FROM_HERE, INVALID_PROTOCOL, 0);

  if (header.flags & ServiceHeader::KEEP_ALIVE_REQUEST) {
    LOG(DEBUG) << "read ping data and send pong data: " << peerAddress();
    ByteArray data(readBuffer_.begin() + ServiceHeader::kSize, readBuffer_.end());
    addWriteTask(WriteTask::SERVICE_DATA, ServiceHeader::keepAliveMessage(false, data), false);
    if (keep_alive_timer_ && keep_alive_counter_.empty()) armServerTimeout();
  } else if (!readKeepAlive(header)) {
    return;
  }
  doReadSize();
}

bool NetworkChannel::readKeepAlive(const ServiceHeader& header) {
  if (readBuffer_.size() < ServiceHeader::kSize + header.length) {
    onErrorOccurred(FROM_HERE, INVALID_PROTOCOL, 0);
    LOG(DEBUG) << "readKeepAlive < sizeof(ServiceHeader) + header->length";
    return false;
  }
  if (header.length != keep_alive_counter_.size()) {
    onErrorOccurred(FROM_HERE, INVALID_PROTOCOL, 0);
    LOG(DEBUG) << "readKeepAlive !=  keep_alive_counter_.size()";
    return false;
  }
  if (std::memcmp(readBuffer_.data() + ServiceHeader::kSize, keep_alive_counter_.data(),
                  keep_alive_counter_.size()) != 0) {
    onErrorOccurred(FROM_HERE, INVALID_PROTOCOL, 0);
    LOG(DEBUG) << "readKeepAlive !=  memcmp";
    return false;
  }
  if (keep_alive_timer_) {
    largeNumberIncrement(&keep_alive_counter_);
    LOG(DEBUG) << keepAliveInterval_.count() << "s后心跳发送";
    armKeepAliveInterval();
  }
  return true;
}

void NetworkChannel::doReadUserData(std::uint32_t length) {
  startRead(READ_USER_DATA, std::make_shared<ByteArray>(length), &NetworkChannel::onReadUserData);
}

void NetworkChannel::onReadUserData(const Guard& guard, const asio::error_code& error,
                                    std::size_t count) {
  if (error) return onErrorOccurred(FROM_HERE, error, 0);
  if (readBuffer_.size() != count) return onErrorOccurred(FROM_HERE, INVALID_PROTOCOL, 0);
  addRxBytes(count);
  if (paused_) {
    readState_ = READ_PENDING;
    return;
  }
  readState_ = READ_NONE;
  if (!deliverMessage(guard)) return;
  // A listener that paused and resumed inside the call (a handshake handing the channel on)
  // has already started the next read; a second one would split the stream.
  if (!paused_ && readState_ == READ_NONE) doReadSize();
}

bool NetworkChannel::deliverMessage(const Guard& guard) {
  resizeBuffer(decryptBuffer_, decryptor_->decryptedDataSize(readBuffer_.size()));
  if (!decryptor_->decrypt(readBuffer_.data(), readBuffer_.size(), decryptBuffer_.data())) {
    onErrorOccurred(FROM_HERE, ACCESS_DENIED, 0);
    return false;
  }
  if (listener_) listener_->onMessageReceived(decryptBuffer_);
  // The listener may have disconnected or destroyed the channel from inside the call.
  return guard.stillValid();
}

// Writing -----------------------------------------------------------------------------------

void NetworkChannel::send(ByteArray&& buffer, bool closeAfterWrite) {
  addWriteTask(WriteTask::USER_DATA, std::move(buffer), closeAfterWrite);
}

void NetworkChannel::addWriteTask(WriteTask::Type type, ByteArray&& data, bool closeAfterWrite) {
  if (reconnect_) return;
  std::optional<DeferredError> failure;
  {
    std::lock_guard lock(writeMutex_);
    const bool wasEmpty = write_queue_.empty();
    write_queue_.push_back(WriteTask{type, std::move(data)});
    if (closeAfterWrite) {
      LOG(DEBUG) << "write_queue_.size() " << write_queue_.size();
      pendingClose_ = static_cast<std::int32_t>(write_queue_.size());
    }
    if (wasEmpty) failure = doWriteLocked();
  }
  if (failure) onErrorOccurred(failure->location, failure->code, 0);
}

void NetworkChannel::doWrite() {
  std::optional<DeferredError> failure;
  {
    std::lock_guard lock(writeMutex_);
    if (!write_queue_.empty() || !proxy_ || !proxy_->reloadWriteQueue(&write_queue_)) return;
    failure = doWriteLocked();
  }
  if (failure) onErrorOccurred(failure->location, failure->code, 0);
}

std::optional<NetworkChannel::DeferredError> NetworkChannel::doWriteLocked() {
  Guard guard = writeRecord_->acquire();
  if (!guard) return std::nullopt;
  const WriteTask& task = write_queue_.front();
  if (task.data.empty()) {
    LOG(DEBUG) << "doWrite is empty";
    return DeferredError{FROM_HERE, INVALID_PROTOCOL};
  }
  if (task.type == WriteTask::USER_DATA) {
    const std::size_t encryptedSize = encryptor_->encryptedDataSize(task.data.size());
    if (encryptedSize > kMaxMessageSize) {
      LOG(DEBUG) << "doWrite  > kMaxMessageSize";
      return DeferredError{FROM_HERE, INVALID_PROTOCOL};
    }
    const auto prefix = VariableSizeWriter::variableSize(static_cast<std::uint32_t>(encryptedSize));
    resizeBuffer(writeBuffer_, prefix.size + encryptedSize);
    std::memcpy(writeBuffer_.data(), prefix.bytes.data(), prefix.size);
    if (!encryptor_->encrypt(task.data.data(), task.data.size(), writeBuffer_.data() + prefix.size))
      return DeferredError{FROM_HERE, ACCESS_DENIED};
  } else {
    resizeBuffer(writeBuffer_, task.data.size());
    std::memcpy(writeBuffer_.data(), task.data.data(), task.data.size());
  }

  auto buffer = std::make_shared<ByteArray>(writeBuffer_);
  std::shared_ptr<ChannelLifetimeRecord> record = writeRecord_;
  const std::uint64_t generation = guard.generation();
  const std::uint64_t epoch = writeEpoch_;
  asio::async_write(socket_, asio::buffer(*buffer),
                    [this, record, generation, epoch, buffer](const asio::error_code& error,
                                                              std::size_t count) {
                      Guard held = record->acquire(generation);
                      if (!held) return;
                      onWrite(epoch, error, count);
                    });
  return std::nullopt;
}

void NetworkChannel::onWrite(std::uint64_t writeEpoch, const asio::error_code& error,
                             std::size_t count) {
  if (error) {
    {
      std::lock_guard lock(writeMutex_);
      if (writeEpoch == writeEpoch_ && !write_queue_.empty()) write_queue_.pop_front();
    }
    onErrorOccurred(FROM_HERE, error, 0);
    return;
  }
  addTxBytes(count);
  WriteTask::Type type = WriteTask::SERVICE_DATA;
  std::optional<DeferredError> failure;
  {
    std::lock_guard lock(writeMutex_);
    // The queue was dropped when the connection ended; this write belonged to the old one.
    if (writeEpoch != writeEpoch_ || write_queue_.empty()) return;
    if (pendingClose_ >= 0) --pendingClose_;
    type = write_queue_.front().type;
    write_queue_.pop_front();
    if (!write_queue_.empty() || (proxy_ && proxy_->reloadWriteQueue(&write_queue_)))
      failure = doWriteLocked();
  }
  if (failure) {
    onErrorOccurred(failure->location, failure->code, 0);
    return;
  }
  if (type == WriteTask::USER_DATA) onMessageWritten(count);
}

void NetworkChannel::onMessageWritten(std::size_t count) {
  if (!listener_) return;
  bool closeNow = false;
  {
    std::lock_guard lock(writeMutex_);
    if (pendingClose_ == 0) {
      pendingClose_ = -1;
      closeNow = true;
    }
  }
  if (closeNow) {
    LOG(DEBUG) << "onDisconnectedAndDelete";
    delayedCloseTimer_ = std::make_unique<asio::steady_timer>(ioContext_);
    delayedCloseTimer_->expires_at(expiryAfter(kDelayedClose));
    delayedCloseTimer_->async_wait(guardedTimerHandler([this](const asio::error_code& error) {
      if (error) return;
      if (!connected_ || !listener_) return;
      LOG(DEBUG) << "listener_->onDisconnectedAndDelete() begin";
      listener_->onDisconnectedAndDelete();
      LOG(DEBUG) << "listener_->onDisconnectedAndDelete() end";
    }));
  }
  listener_->onMessageWritten(count);
}

// Keep-alive and socket options -------------------------------------------------------------

bool NetworkChannel::setNoDelay(bool enable) {
  asio::error_code error;
  socket_.set_option(asio::ip::tcp::no_delay(enable), error);
  if (error) {
    LOG(ERROR) << "Failed to disable Nagle's algorithm: " << utf16FromLocal8Bit(error.message());
    return false;
  }
  return true;
}

bool NetworkChannel::setReadBufferSize(std::size_t size) {
  asio::error_code error;
  socket_.set_option(asio::socket_base::receive_buffer_size(static_cast<int>(size)), error);
  if (error) {
    LOG(ERROR) << "Failed to set read buffer size: " << utf16FromLocal8Bit(error.message());
    return false;
  }
  return true;
}

bool NetworkChannel::setWriteBufferSize(std::size_t size) {
  asio::error_code error;
  socket_.set_option(asio::socket_base::send_buffer_size(static_cast<int>(size)), error);
  if (error) {
    LOG(ERROR) << "Failed to set write buffer size: " << utf16FromLocal8Bit(error.message());
    return false;
  }
  return true;
}

bool NetworkChannel::setTcpKeepAlive(bool enable, const Milliseconds& interval,
                                     const Milliseconds& timeout) {
  const int handle = socket_.is_open() ? socket_.native_handle() : -1;
  return base::setTcpKeepAlive(handle, enable, interval, timeout);
}

bool NetworkChannel::setOwnKeepAlive(bool enable, const Seconds& interval, const Seconds& timeout) {
  if (enable && keep_alive_timer_) {
    LOG(WARNING) << "Keep alive already active";
    return false;
  }
  if (interval < Seconds(1) || interval > Seconds(300)) {
    LOG(ERROR) << "Invalid interval: " << interval.count();
    return false;
  }
  if (timeout < Seconds(1) || timeout > Seconds(60)) {
    LOG(ERROR) << "Invalid timeout: " << timeout.count();
    return false;
  }
  if (!enable) {
    keep_alive_counter_.clear();
    if (keep_alive_timer_) {
      keep_alive_timer_->cancel();
      keep_alive_timer_.reset();
    }
    return true;
  }
  keepAliveInterval_ = interval;
  keepAliveTimeout_ = timeout;
  keep_alive_counter_.assign(4, 0);
  keep_alive_timer_ = std::make_unique<asio::steady_timer>(ioContext_);
  armKeepAliveInterval();
  return true;
}

void NetworkChannel::armKeepAliveInterval() {
  keep_alive_timer_->expires_at(expiryAfter(netSeconds(keepAliveInterval_)));
  keep_alive_timer_->async_wait(
      guardedTimerHandler([this](const asio::error_code& error) { onKeepAliveInterval(error); }));
}

void NetworkChannel::onKeepAliveInterval(const asio::error_code& error) {
  if (error == asio::error::operation_aborted) return;
  if (error) {
    LOG(ERROR) << "Keep alive timer error: " << utf16FromLocal8Bit(error.message());
    armKeepAliveInterval();
    return;
  }
  addWriteTask(WriteTask::SERVICE_DATA, ServiceHeader::keepAliveMessage(true, keep_alive_counter_),
               false);
  LOG(DEBUG) << "wait: " << keepAliveTimeout_.count() << "s";
  if (!keep_alive_timer_) return;
  keep_alive_timer_->expires_at(expiryAfter(netSeconds(keepAliveTimeout_)));
  keep_alive_timer_->async_wait(
      guardedTimerHandler([this](const asio::error_code& e) { onKeepAliveTimeout(e); }));
}

void NetworkChannel::onKeepAliveTimeout(const asio::error_code& error) {
  if (error == asio::error::operation_aborted) return;
  if (error) LOG(ERROR) << "Keep alive timer error: " << utf16FromLocal8Bit(error.message());
  onErrorOccurred(FROM_HERE, SOCKET_TIMEOUT, 0);
}

bool NetworkChannel::setServerTcpTimeout(const Seconds& timeout) {
  if (timeout < Seconds(15) || timeout > Seconds(120)) {
    LOG(ERROR) << "Invalid timeout: " << timeout.count();
    return false;
  }
  keepAliveTimeout_ = timeout;
  if (keep_alive_timer_) {
    LOG(ERROR) << "Invalid keep_alive_timer_ ";
    return false;
  }
  keep_alive_timer_ = std::make_unique<asio::steady_timer>(ioContext_);
  armServerTimeout();
  LOG(DEBUG) << "setServerTcpTimeout: " << timeout.count();
  return true;
}

void NetworkChannel::armServerTimeout() {
  keep_alive_timer_->expires_at(expiryAfter(netSeconds(keepAliveTimeout_)));
  keep_alive_timer_->async_wait(
      guardedTimerHandler([this](const asio::error_code& e) { onServerKeepAliveTimeout(e); }));
}

void NetworkChannel::onServerKeepAliveTimeout(const asio::error_code& error) {
  if (error == asio::error::operation_aborted) return;
  if (error) LOG(ERROR) << "Keep alive timer error: " << utf16FromLocal8Bit(error.message());
  onErrorOccurred(FROM_HERE, SOCKET_TIMEOUT, 0);
}

void NetworkChannel::addRxBytes(std::size_t count) {
  rxWindow_ += static_cast<std::int64_t>(count);
  totalRx_ += count;
}

void NetworkChannel::addTxBytes(std::size_t count) {
  txWindow_ += static_cast<std::int64_t>(count);
  totalTx_ += count;
}

namespace {
std::int32_t smoothedSpeed(std::atomic<std::int64_t>& window, std::int32_t& speed,
                           steady_clock::time_point& windowStart) {
  const auto now = steady_clock::now();
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now - windowStart).count();
  const std::int64_t bytes = window.exchange(0);
  if (elapsed > 999'999 && bytes > 0) {
    const double milliseconds = static_cast<double>(elapsed / 1'000'000);
    speed = static_cast<std::int32_t>(
        std::fma(1000.0 / milliseconds * static_cast<double>(bytes), 0.9,
                 static_cast<double>(speed) * 0.09999999999999998));
  }
  windowStart = now;
  return speed;
}
}  // namespace

std::int32_t NetworkChannel::speedRx() { return smoothedSpeed(rxWindow_, rxSpeed_, rxWindowStart_); }
std::int32_t NetworkChannel::speedTx() { return smoothedSpeed(txWindow_, txSpeed_, txWindowStart_); }

// Ending ------------------------------------------------------------------------------------

void NetworkChannel::onErrorOccurred(const Location& location, const asio::error_code& error,
                                     std::uint16_t port) {
  if (error == asio::error::operation_aborted) return;
  const ErrorCode code = mapAsioError(error);
  LOG(WARNING) << "Asio error: " << utf16FromLocal8Bit(error.message()) << " (" << error.value()
               << ")";
  onErrorOccurred(location, code, port);
}

void NetworkChannel::onErrorOccurred(const Location& location, ErrorCode errorCode,
                                     std::uint16_t port) {
  LOG(WARNING) << "Connection finished with error " << errorToString(errorCode)
               << " from: " << location.toString(Location::FileNameOnly);
  LOG(ERROR) << "reconnection port:" << port;
  if (!listener_) return;
  LOG(DEBUG) << "listener_:";
  if (!disconnect_ && handshakeFinished_) {
    if (reconnect_) return;
    if (connected_) {
      LOG(DEBUG) << "reconnect_:";
      reconnect_ = true;
      disconnect();
      listener_->onReconnectRequested(encryption_, sessionKey_, encryptIv_, decryptIv_, token_);
      return;
    }
    LOG(DEBUG) << "!connected_:";
    Listener* listener = std::exchange(listener_, nullptr);
    listener->onDisconnected(errorCode);
    return;
  }
  LOG(DEBUG) << "disconnect_:";
  Listener* listener = std::exchange(listener_, nullptr);
  disconnect();
  listener->onDisconnected(errorCode);
}

void NetworkChannel::disconnect() {
  readRecord_->shutdown();
  stopConnection();
}

void NetworkChannel::stopConnection() {
  LOG(DEBUG) << "connected_ " << connected_.load();
  {
    // Messages queued for the connection that ended would otherwise hold up the next one.
    std::lock_guard lock(writeMutex_);
    write_queue_.clear();
    ++writeEpoch_;
    pendingClose_ = -1;
  }
  if (!connected_) return;
  connected_ = false;
  asio::error_code error;
  const auto local = socket_.local_endpoint(error);
  if (!error) LOG(DEBUG) << "关闭socket: " << local.address().to_string();
  socket_.cancel(error);
  socket_.close(error);
  if (keep_alive_timer_) keep_alive_timer_->cancel();
  if (delayedCloseTimer_) delayedCloseTimer_->cancel();
}

}  // namespace base
