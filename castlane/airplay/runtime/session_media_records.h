// The records that carry one sender's media between the listener engine, the connection's
// media channels and the public runtime.
#ifndef CASTLANE_AIRPLAY_RUNTIME_SESSION_MEDIA_RECORDS_H
#define CASTLANE_AIRPLAY_RUNTIME_SESSION_MEDIA_RECORDS_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zephcastlane::ios_airplay {

// One decrypted audio frame, borrowed from the protocol core for the duration of a call.
struct AudioPacketInput {
  const std::uint8_t* data = nullptr;
  std::uint64_t size = 0;
  std::int32_t compressionType = 0;
  std::int32_t syncStatus = 0;
  std::uint64_t ntpTimeLocal = 0;
  std::uint64_t ntpTimeRemote = 0;
  std::uint64_t rtpTime = 0;
  std::uint16_t sequenceNumber = 0;
};

// One decrypted mirror frame (Annex-B), borrowed for the duration of a call.
struct VideoPacketInput {
  const std::uint8_t* data = nullptr;
  std::uint64_t size = 0;
  bool isH265 = false;
  std::int32_t nalCount = 0;
  std::uint64_t ntpTimeLocal = 0;
  std::uint64_t ntpTimeRemote = 0;
};

enum AudioEventKind : std::int32_t {
  kAudioFormatAccepted = 0,
  kAudioPacket = 1,
  kAudioFlush = 2,
  kAudioVolume = 3,
  kAudioMetadata = 4,
  kAudioCoverArt = 5,
  kAudioProgress = 6,
  kAudioStopped = 7,
  kAudioFormatUnsupported = 8,
  kAudioDecoderUnavailable = 9,
};

enum VideoEventKind : std::int32_t {
  kVideoCodecAccepted = 0,
  kVideoSize = 1,
  kVideoPaused = 2,
  kVideoResumed = 3,
  kVideoPacket = 4,
  kVideoStopped = 5,
  kVideoUnsupported = 6,
  kVideoChannelFault = 7,
};

struct AudioEvent {
  std::int32_t kind = 0;
  std::string sessionId;
  std::string deviceId;
  std::int32_t format = 0;
  std::vector<std::uint8_t> payload;
  std::int32_t syncStatus = 0;
  std::uint64_t ntpTimeLocal = 0;
  std::uint64_t ntpTimeRemote = 0;
  std::uint64_t rtpTime = 0;
  std::uint16_t sequenceNumber = 0;
  float volume = 0.0f;
  std::uint32_t progressStart = 0;
  std::uint32_t progressCurrent = 0;
  std::uint32_t progressEnd = 0;
};

struct VideoEvent {
  std::int32_t kind = 0;
  std::string sessionId;
  std::string deviceId;
  std::int32_t codec = 0;
  std::vector<std::uint8_t> payload;
  std::int32_t nalCount = 0;
  std::uint64_t ntpTimeLocal = 0;
  std::uint64_t ntpTimeRemote = 0;
  float sourceWidth = 0.0f;
  float sourceHeight = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool firstPacket = false;
  bool codecChanged = false;
  bool wasReset = false;
  bool fault = false;
};

using AudioEventHandler = std::function<void(const AudioEvent&)>;
using VideoEventHandler = std::function<void(const VideoEvent&)>;

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_SESSION_MEDIA_RECORDS_H
