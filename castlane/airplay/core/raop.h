// The RTSP server: owns the daemon and the receiver identity, makes one connection object
// per sender and answers every request of the AirPlay dialogue.
#ifndef CASTLANE_AIRPLAY_CORE_RAOP_H
#define CASTLANE_AIRPLAY_CORE_RAOP_H

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <plist/plist.h>

#include "airplay/core/core_logger.h"
#include "airplay/core/httpd.h"
#include "airplay/core/pair_identity.h"
#include "airplay/core/raop_callbacks.h"
#include "airplay/core/raop_connection.h"

namespace zephcastlane::airplay_core {

class Dnssd;

class Raop {
 public:
  static std::unique_ptr<Raop> Create(const RaopCallbacks& callbacks, int* error);
  ~Raop();
  Raop(const Raop&) = delete;
  Raop& operator=(const Raop&) = delete;

  // Loads the stored identity and makes the daemon; 0 on success.
  int Init();
  CoreLogger& logger() { return logger_; }

  // 0 taken as given, 1 truncated or refused, -1 unknown key.
  int SetOption(const std::string& key, std::uint64_t value);
  void SetTcpPorts(std::uint16_t mirror_data, std::uint16_t rtsp);
  void SetUdpPorts(std::uint16_t timing, std::uint16_t control, std::uint16_t data);
  std::uint16_t rtsp_port() const { return rtsp_port_; }
  void SetDnssd(Dnssd* dnssd);
  const std::string& public_key_hex() const { return public_key_hex_; }

  int Start(std::uint16_t* port);
  void Stop();
  bool IsRunning() const;
  void DisconnectClient(const std::string& device_id);
  // The largest body a request to `url` with `method` may carry.
  static std::size_t MaxBodyFor(const std::string& method, const std::string& url);

 private:
  friend struct RaopHandlerAccess;
  explicit Raop(const RaopCallbacks& callbacks) : callbacks_(callbacks) {}

  static void* ConnInit(void* opaque, const std::uint8_t* local, int local_length,
                        const std::uint8_t* remote, int remote_length, std::uint32_t zone_id);
  static void ConnRequest(void* connection, const RtspRequest& request,
                          std::unique_ptr<RtspResponse>* response);
  static void ConnDestroy(void* connection);
  static bool ConnMatch(void* connection, const char* key);
  static bool ConnHasSession(void* connection);
  static void ReportError(void* opaque, int code);

  void Dispatch(RaopConnection& conn, const RtspRequest& request, RtspResponse& response,
                std::vector<std::uint8_t>* body);

  // Device ids that connections claimed in SETUP, oldest first. A sender's device id is
  // only its claim: a second connection may claim the same one, and the events that end a
  // session must then not end the other connection's session.
  void Claim(RaopConnection* conn, const std::string& device_id);
  void Release(RaopConnection* conn);
  bool IsLatestClaimant(const RaopConnection* conn);
  bool HasOtherClaimant(const RaopConnection* conn);

  // Handlers: device information and the simple requests.
  void HandleInfo(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandleStreamXml(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandleOptions(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandleGetParameter(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandleSetParameter(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandleFeedback(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandleRecord(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandleFlush(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandleTeardown(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  // Handlers that establish a session.
  void HandlePinStart(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandlePairSetupPin(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandlePairSetup(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandlePairVerify(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandleFpSetup(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  void HandleSetup(RaopConnection&, const RtspRequest&, RtspResponse&, std::vector<std::uint8_t>*);
  bool SetupKeys(RaopConnection&, const RtspRequest&, RtspResponse&, plist_t request, plist_t answer);
  void SetupStreams(RaopConnection&, RtspResponse&, plist_t streams, plist_t answer);

  RaopCallbacks callbacks_;
  CoreLogger logger_;
  std::shared_ptr<PairIdentity> identity_;
  FairPlayFactory fairplay_factory_ = InstalledFairPlayFactory();
  std::unique_ptr<Httpd> httpd_;
  Dnssd* dnssd_ = nullptr;
  std::string public_key_hex_;

  std::uint16_t rtsp_port_ = 0, timing_port_ = 0, control_port_ = 0, data_port_ = 0,
                mirror_data_port_ = 0;
  std::uint16_t width_ = 1920, height_ = 1080;
  std::uint8_t refresh_rate_ = 60, max_fps_ = 60, overscanned_ = 0, client_fps_data_ = 0;
  std::uint32_t audio_delay_micros_ = 250000;
  std::uint32_t max_ntp_timeouts_ = 0;
  std::uint16_t pin_ = 0;
  bool pin_set_ = false;

  std::mutex claims_mutex_;
  std::vector<std::pair<std::string, RaopConnection*>> claims_;
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_RAOP_H
