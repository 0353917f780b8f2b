#ifndef CASTLANE_BASE_NET_NETWORK_SERVER_H
#define CASTLANE_BASE_NET_NETWORK_SERVER_H

#include <cstdint>
#include <memory>
#include <string>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

namespace base {

class NetworkChannel;
class TaskRunner;

// Listens on one IPv4 port of all local addresses and hands every accepted connection to its
// delegate, as a raw socket (on the I/O thread) or as a channel carrying the server's token
// (on the task runner's thread). In channel mode it reports when no connection arrived within
// 15 seconds of listening. No delegate call follows stop().
class NetworkServer {
 public:
  class Delegate {
   public:
    virtual ~Delegate() = default;
    virtual void onNewConnection(std::unique_ptr<NetworkChannel> channel) = 0;
    virtual void onNewSocket(asio::ip::tcp::socket socket) = 0;
    virtual void onReconnectConnection(std::unique_ptr<NetworkChannel> channel,
                                       std::uint32_t value) = 0;
    virtual void onConnectTimeout(std::string token) = 0;
  };

  NetworkServer(asio::io_context& ioContext, std::shared_ptr<TaskRunner> taskRunner);
  NetworkServer(const NetworkServer&) = delete;
  NetworkServer& operator=(const NetworkServer&) = delete;
  ~NetworkServer();

  // Listens on `port` or the next port that can be bound; false when none can.
  bool start(std::uint16_t port, Delegate* delegate, bool rawSocketMode);
  bool restart();
  void stop();
  std::uint16_t portVideo() const;

  void setToken(std::string token);
  std::string getVideoToken() const;
  void setClientId(std::string clientId);
  std::string getClientId() const;
  void setSessionId(std::string sessionId);
  std::string getSessionId() const;
  std::string getRemoteCode() const;
  std::string getRemotePublicIp() const;
  void setNetWorkConnectionType(int type);
  void setRelayVer(int version);
  void setReconnectInfo(bool reconnect, bool flag, bool policy, std::string remoteCode,
                        std::uint32_t value, std::string remotePublicIp);
  bool getReconnectPolicy() const;
  bool getReconnectState() const;
  void startReconnectThread();
  void stopReconnectThread();

  class Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace base

#endif  // CASTLANE_BASE_NET_NETWORK_SERVER_H
