#include "session/wireless_send/wireless_send_runtime.h"

#include <mutex>
#include <utility>

namespace zephcc::session::wireless_send {
namespace {

class UnsupportedWirelessSendRuntime final : public WirelessSendDefaultRuntime {
 public:
  zephcc_result_e HandleP2pMessage(const std::string&, const std::string&,
                                   const std::string&) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  bool IsCommandChannelOpen(const std::string&) override { return false; }
  zephcc_result_e SendRawCommand(const std::string&, const std::string&,
                                 const zephcc_raw_command_t&, zephcc_command_receipt_t*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e SendVideoPacket(const std::string&, const std::string&,
                                  const zephcc_video_packet_t&) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e SendAudioPacket(const std::string&, const std::string&,
                                  const zephcc_audio_packet_t&) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  void SetEventCallback(EventCallback callback) override {
    std::lock_guard<std::mutex> lock(mutex_);
    event_callback_ = std::move(callback);
  }
  zephcc_result_e Start(const WirelessSendPublicStartRequest&, WirelessSendPublicResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e Stop(const zephcc::core::SessionSnapshot&, WirelessSendPublicResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e Cancel(const zephcc::core::SessionSnapshot&,
                         WirelessSendPublicResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e SetOutboundProviders(const WirelessSendProviderSet& providers) override {
    std::lock_guard<std::mutex> lock(mutex_);
    providers_ = providers;
    return ZEPHCC_RESULT_OK;
  }

 private:
  std::mutex mutex_;
  EventCallback event_callback_;
  WirelessSendProviderSet providers_;
};

}  // namespace

std::unique_ptr<WirelessSendDefaultRuntime> CreateWirelessSendPublicRuntime() {
  return std::make_unique<UnsupportedWirelessSendRuntime>();
}

}  // namespace zephcc::session::wireless_send
