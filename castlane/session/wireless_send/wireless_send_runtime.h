#ifndef CASTLANE_SESSION_WIRELESS_SEND_WIRELESS_SEND_RUNTIME_H
#define CASTLANE_SESSION_WIRELESS_SEND_WIRELESS_SEND_RUNTIME_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/records/session_snapshot.h"
#include "session/wireless_send/wireless_send_providers.h"
#include "session/wireless_send/wireless_send_route_records.h"
#include "zephcc/zephcc.h"

// The wireless send and receive runtime as the service and its sessions use it.
namespace zephcc::session::wireless_send {

// The operations a session calls.
class WirelessSendPublicRuntime {
 public:
  using EventCallback = std::function<void(const zephcc_event_t& event)>;

  virtual ~WirelessSendPublicRuntime() = default;

  virtual zephcc_result_e HandleP2pMessage(const std::string& peer_source_code,
                                           const std::string& peer_client_id,
                                           const std::string& message) = 0;
  virtual bool IsCommandChannelOpen(const std::string& target_session_id) = 0;
  virtual zephcc_result_e SendRawCommand(const std::string& target_session_id,
                                         const std::string& device_id,
                                         const zephcc_raw_command_t& command,
                                         zephcc_command_receipt_t* receipt) = 0;
  virtual zephcc_result_e SendVideoPacket(const std::string& session_id,
                                          const std::string& device_id,
                                          const zephcc_video_packet_t& packet) = 0;
  virtual zephcc_result_e SendAudioPacket(const std::string& session_id,
                                          const std::string& device_id,
                                          const zephcc_audio_packet_t& packet) = 0;
  virtual void SetEventCallback(EventCallback callback) = 0;
  virtual zephcc_result_e Start(const WirelessSendPublicStartRequest& request,
                                WirelessSendPublicResult* result) = 0;
  virtual zephcc_result_e Stop(const zephcc::core::SessionSnapshot& snapshot,
                               WirelessSendPublicResult* result) = 0;
  virtual zephcc_result_e Cancel(const zephcc::core::SessionSnapshot& snapshot,
                                 WirelessSendPublicResult* result) = 0;

 protected:
  WirelessSendPublicRuntime() = default;
};

// The runtime a service owns (its wireless send slot).
class WirelessSendDefaultRuntime : public WirelessSendPublicRuntime {
 public:
  // Stores the host's providers under the runtime's mutex for later dials; the runtime holds the
  // pointers without owning them. Returns 0.
  virtual zephcc_result_e SetOutboundProviders(const WirelessSendProviderSet& providers) = 0;

 protected:
  WirelessSendDefaultRuntime() = default;
};

// The library's runtime, never empty. Until the route is built it keeps the providers it is given
// and answers 3 (unsupported) to every session operation.
std::unique_ptr<WirelessSendDefaultRuntime> CreateWirelessSendPublicRuntime();

}  // namespace zephcc::session::wireless_send

#endif  // CASTLANE_SESSION_WIRELESS_SEND_WIRELESS_SEND_RUNTIME_H
