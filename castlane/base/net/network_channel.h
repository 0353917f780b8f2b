#ifndef CASTLANE_BASE_NET_NETWORK_CHANNEL_H
#define CASTLANE_BASE_NET_NETWORK_CHANNEL_H

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <asio/error.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include "base/byte_array.h"
#include "base/location.h"
#include "base/net/channel_lifetime_record.h"
#include "base/net/service_header.h"
#include "base/net/variable_size_reader.h"
#include "base/net/write_task.h"
#include "proto/key_exchange.pb.h"

namespace base {

class MessageDecryptor;
class MessageEncryptor;
class NetworkChannelProxy;
class TaskRunner;

// One framed TCP connection of the remote-session protocol. Client-side channels connect
// themselves to one of a list of addresses; server-side channels wrap an accepted socket.
// Messages are read one at a time and handed to the single listener; outgoing messages are
// queued and written one at a time through the exchangeable encryptor. The end of a
// connection is reported exactly once.
class NetworkChannel {
 public:
  enum ErrorCode : std::int32_t {
    UNKNOWN = 0,
    SUCCESS = 1,
    INVALID_PROTOCOL = 2,
    ACCESS_DENIED = 3,
    NETWORK_ERROR = 4,
    CONNECTION_REFUSED = 5,
    REMOTE_HOST_CLOSED = 6,
    SPECIFIED_HOST_NOT_FOUND = 7,
    SOCKET_TIMEOUT = 8,
    ADDRESS_IN_USE = 9,
    ADDRESS_NOT_AVAILABLE = 10,
    CONNECT_FAILED = 11,
  };

  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void onConnected() = 0;
    virtual void onDisconnected(ErrorCode errorCode) = 0;
    virtual void onDisconnectedAndDelete() = 0;
    virtual void onReconnectRequested(proto::Encryption encryption, ByteArray key,
                                      ByteArray encryptIv, ByteArray decryptIv,
                                      std::string token) = 0;
    virtual void onReconnected() = 0;
    virtual void onMessageReceived(const ByteArray& buffer) = 0;
    virtual void onMessageWritten(std::size_t pending) = 0;
    virtual void onNetSpeedReport(std::int64_t speed, std::int64_t average) = 0;
  };

  using Seconds = std::chrono::seconds;
  using Milliseconds = std::chrono::milliseconds;

  NetworkChannel(asio::io_context& ioContext, std::shared_ptr<TaskRunner> taskRunner);
  NetworkChannel(asio::ip::tcp::socket&& socket, asio::io_context& ioContext,
                 std::shared_ptr<TaskRunner> taskRunner);
  NetworkChannel(const NetworkChannel&) = delete;
  NetworkChannel& operator=(const NetworkChannel&) = delete;
  ~NetworkChannel();

  void setListener(Listener* listener);
  // Client side: tries the ';'-separated addresses in order; `logPort` only names the attempt.
  void connect(std::u16string_view addresses, std::uint16_t port, std::uint16_t logPort);
  // Ends the connection locally, without a listener call.
  void disconnect();

  bool isConnected() const { return connected_; }
  bool isPaused() const { return paused_; }
  bool isReconnect() const { return reconnect_; }

  void pause();
  void resume();
  void send(ByteArray&& buffer, bool closeAfterWrite);

  void setEncryptor(std::unique_ptr<MessageEncryptor> encryptor);
  void setDecryptor(std::unique_ptr<MessageDecryptor> decryptor);
  void setCryptorKey(proto::Encryption encryption, ByteArray key, ByteArray encryptIv,
                     ByteArray decryptIv);
  void setToken(std::string token) { token_ = std::move(token); }
  const std::string& token() const { return token_; }

  void setHandShakeFinish(bool finished) { handshakeFinished_ = finished; }
  void setDisconnectFlag(bool disconnect);
  void setReconnect(bool reconnect) { reconnect_ = reconnect; }

  std::u16string peerAddress() const;
  std::shared_ptr<NetworkChannelProxy> channelProxy() const { return proxy_; }
  std::shared_ptr<TaskRunner> channelTaskRunner() const { return taskRunner_; }

  static std::string errorToString(ErrorCode errorCode);

  // Socket options and keep-alive.
  bool setNoDelay(bool enable);
  bool setReadBufferSize(std::size_t size);
  bool setWriteBufferSize(std::size_t size);
  bool setTcpKeepAlive(bool enable, const Milliseconds& interval, const Milliseconds& timeout);
  bool setOwnKeepAlive(bool enable, const Seconds& interval, const Seconds& timeout);
  bool setServerTcpTimeout(const Seconds& timeout);

  // Traffic counters and smoothed speeds in bytes per second.
  void addRxBytes(std::size_t count);
  void addTxBytes(std::size_t count);
  std::int32_t speedRx();
  std::int32_t speedTx();
  std::uint64_t totalRx() const { return totalRx_; }
  std::uint64_t totalTx() const { return totalTx_; }

 private:
  friend class NetworkChannelProxy;

  enum ReadState : std::uint32_t {
    READ_NONE = 0,
    READ_SIZE = 1,
    READ_SERVICE_HEADER = 2,
    READ_SERVICE_DATA = 3,
    READ_USER_DATA = 4,
    READ_PENDING = 5,
  };

  // An error found while the write mutex was held, reported after it is released.
  struct DeferredError {
    Location location;
    ErrorCode code;
  };

  using SharedBuffer = std::shared_ptr<ByteArray>;
  using Guard = ChannelLifetimeRecord::Guard;

  void tryNextAddress();
  void onResolved(const asio::error_code& error, asio::ip::tcp::resolver::results_type results);
  void onConnectFinished(const asio::error_code& error, const std::shared_ptr<bool>& timedOut);

  void doReadSize();
  void doReadServiceHeader();
  void doReadServiceData(std::uint32_t length);
  void doReadUserData(std::uint32_t length);
  template <typename Handler>
  void startRead(ReadState state, SharedBuffer buffer, Handler handler);
  void storeReadData(ByteArray& data);
  void onReadSize(const Guard& guard, const asio::error_code& error, std::size_t count);
  void onReadServiceHeader(const Guard& guard, const asio::error_code& error, std::size_t count);
  void onReadServiceData(const Guard& guard, const asio::error_code& error, std::size_t count);
  void onReadUserData(const Guard& guard, const asio::error_code& error, std::size_t count);
  // False when the delivery failed or the channel went away during the listener call.
  bool deliverMessage(const Guard& guard);
  bool readKeepAlive(const ServiceHeader& header);

  void addWriteTask(WriteTask::Type type, ByteArray&& data, bool closeAfterWrite);
  // Caller holds writeMutex_. Starts writing the front task.
  std::optional<DeferredError> doWriteLocked();
  // Proxy entry: moves the proxy's queue in when idle and starts writing.
  void doWrite();
  void onWrite(std::uint64_t writeEpoch, const asio::error_code& error, std::size_t count);
  void onMessageWritten(std::size_t count);

  // Wraps a timer's handler so that it runs only while the channel exists and holds a read
  // guard meanwhile: an expired wait may already be queued when the channel is destroyed, here
  // or on another thread, and cancelling it then no longer turns it into an abort.
  template <typename Handler>
  auto guardedTimerHandler(Handler handler) {
    return [record = readRecord_, handler = std::move(handler)](const asio::error_code& error) {
      if (error == asio::error::operation_aborted) return;
      const Guard held = record->acquire();
      if (held) handler(error);
    };
  }
  void armKeepAliveInterval();
  void onKeepAliveInterval(const asio::error_code& error);
  void onKeepAliveTimeout(const asio::error_code& error);
  void armServerTimeout();
  void onServerKeepAliveTimeout(const asio::error_code& error);

  void onErrorOccurred(const Location& location, const asio::error_code& error, std::uint16_t port);
  void onErrorOccurred(const Location& location, ErrorCode errorCode, std::uint16_t port);
  void stopConnection();

  std::shared_ptr<NetworkChannelProxy> proxy_;
  asio::io_context& ioContext_;
  asio::ip::tcp::socket socket_;
  std::unique_ptr<asio::ip::tcp::resolver> resolver_;
  std::unique_ptr<asio::steady_timer> keep_alive_timer_;
  std::unique_ptr<asio::steady_timer> delayedCloseTimer_;
  asio::steady_timer connectTimer_;
  Seconds keepAliveInterval_{0};
  Seconds keepAliveTimeout_{0};
  ByteArray keep_alive_counter_;

  Listener* listener_ = nullptr;
  std::atomic<bool> connected_;
  std::atomic<bool> paused_{true};
  std::atomic<bool> disconnect_{false};
  std::atomic<bool> reconnect_{false};
  std::atomic<bool> handshakeFinished_{false};

  std::unique_ptr<MessageEncryptor> encryptor_;
  std::unique_ptr<MessageDecryptor> decryptor_;

  std::mutex writeMutex_;
  WriteQueue write_queue_;         // guarded by writeMutex_; the front task is being written
  std::uint64_t writeEpoch_ = 0;   // guarded by writeMutex_; bumped when the queue is dropped
  std::int32_t pendingClose_ = -1;  // guarded by writeMutex_

  ReadState readState_ = READ_NONE;
  VariableSizeReader sizeReader_;
  ByteArray readBuffer_;
  ByteArray decryptBuffer_;
  ByteArray writeBuffer_;  // guarded by writeMutex_

  proto::Encryption encryption_ = proto::ENCRYPTION_UNKNOWN;
  ByteArray sessionKey_;
  ByteArray encryptIv_;
  ByteArray decryptIv_;

  std::atomic<std::uint64_t> totalRx_{0};
  std::atomic<std::uint64_t> totalTx_{0};
  std::atomic<std::int64_t> rxWindow_{0};
  std::atomic<std::int64_t> txWindow_{0};
  std::int32_t rxSpeed_ = 0;
  std::int32_t txSpeed_ = 0;
  std::chrono::steady_clock::time_point rxWindowStart_{};
  std::chrono::steady_clock::time_point txWindowStart_{};

  std::shared_ptr<TaskRunner> taskRunner_;
  std::string token_;
  std::uint16_t port_ = 0;
  std::deque<std::string> remainingAddresses_;

  std::shared_ptr<ChannelLifetimeRecord> readRecord_;
  std::shared_ptr<ChannelLifetimeRecord> writeRecord_;
  // Completions that take no guard (resolve, connect, timers) test this before touching us.
  std::shared_ptr<int> aliveToken_ = std::make_shared<int>(0);
};

}  // namespace base

#endif  // CASTLANE_BASE_NET_NETWORK_CHANNEL_H
