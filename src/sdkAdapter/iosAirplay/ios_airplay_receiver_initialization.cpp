#include "sdkAdapter/iosAirplay/ios_airplay_receiver_initialization.h"

namespace castlane_sdk_ios_airplay {

namespace {
// What the AirPlay receiver uses: the iOS render context, audio offset 20, codec 0, format 1.
constexpr uint32_t kRenderContextType = 3;
constexpr uint32_t kRenderContextArgument = 3;
constexpr uint32_t kAudioOffset = 20;
constexpr uint32_t kAudioCodecId = 0;
constexpr uint32_t kAudioFormat = 1;
}  // namespace

bool buildReceiverInitialization(const IosAirPlayAdmissionFacts& facts, const CastScreen::TargetDevice& device,
                                 IosAirPlayReceiverInitialization* output) {
  if (output == nullptr || facts.sessionId.isEmpty() || device.deviceId.isEmpty()) return false;
  IosAirPlayReceiverInitialization record;
  record.sessionId = facts.sessionId;
  record.device = device;
  record.device.deviceType = 3;
  record.device.connectType = CastScreen::AirPlay;
  record.renderContextType = kRenderContextType;
  record.renderContextArgument = kRenderContextArgument;
  record.audioOffset = kAudioOffset;
  record.audioCodecId = kAudioCodecId;
  record.audioFormat = kAudioFormat;
  *output = record;
  return true;
}

bool buildReceiverInitializationOperations(const IosAirPlayReceiverInitialization& initialization,
                                           QList<IosAirPlayReceiverInitOperation>* output) {
  if (output == nullptr || initialization.sessionId.isEmpty() || initialization.device.deviceId.isEmpty()) return false;
  using Op = IosAirPlayReceiverInitOperation;
  const auto value = [](uint32_t number) { return static_cast<int32_t>(number); };
  *output = {
      Op{Op::ApplyDeviceIdentity, 0, 0},
      Op{Op::SetConnectType, initialization.device.connectType, 0},
      Op{Op::CreateWindow, value(initialization.renderContextType), value(initialization.renderContextArgument)},
      Op{Op::InitializeReceiver, 0, 0},
      Op{Op::SetAudioOffset, value(initialization.audioOffset), 0},
      Op{Op::SetAudioCodecId, value(initialization.audioCodecId), 0},
      Op{Op::SetAudioFormat, value(initialization.audioFormat), 0},
      Op{Op::CheckMediaProcess, 0, 0},
  };
  return true;
}

}  // namespace castlane_sdk_ios_airplay
