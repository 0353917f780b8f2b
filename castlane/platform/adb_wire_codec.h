#ifndef CASTLANE_PLATFORM_ADB_WIRE_CODEC_H
#define CASTLANE_PLATFORM_ADB_WIRE_CODEC_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zephcc/zephcc.h"

// The bytes on the sockets between the computer and the Android debug-bridge helper:
// message frames (a base-128 length prefix and one android_adb protocol-buffer message)
// and media frames (an 8-byte header and a payload). Stateless free functions; every
// result is a zephcc_result_e number, and every out buffer is replaced, never appended to.
// No decoder reads outside the bytes it is given.

namespace zephcc::platform {

using ByteBuffer = std::vector<std::uint8_t>;

// Message and payload lengths are capped on both sides, so no frame makes a reader
// allocate more than this.
inline constexpr std::uint64_t kAdbMaxFrameLength = 16u * 1024u * 1024u;
inline constexpr std::size_t kAdbAvFrameHeaderSize = 8;

struct AdbAvFrameHeader {
  std::uint8_t marker = 0;
  std::uint8_t type = 0;
  std::uint32_t length = 0;
};

// One decoded packet. `data` points into the caller's payload buffer.
struct AdbMediaPacketInfo {
  std::uint32_t kind = 0;  // 1 video, 2 audio
  const std::uint8_t* data = nullptr;
  std::uint64_t size = 0;
  std::uint64_t timestamp = 0;
  std::int32_t extent[2] = {0, 0};
  std::uint32_t code = 0;
  std::uint32_t reserved = 0;
  std::uint32_t detail[2] = {0, 0};
  std::uint64_t reserved_wide = 0;
};

struct AdbVideoFormatInfo {
  std::uint32_t format_values[2] = {0, 0};
  std::int32_t rect[4] = {0, 0, 0, 0};
  std::int32_t margin[4] = {0, 0, 0, 0};
};

struct AdbAudioFormatInfo {
  std::uint32_t audio_values[4] = {0, 0, 0, 0};
};

struct AdbEncodeConfigValues {
  std::uint32_t values[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

zephcc_result_e EncodeAdbCommandFrame(const std::string& command_json, ByteBuffer* out);
zephcc_result_e EncodeAdbEncodeConfigFrame(const AdbEncodeConfigValues* values, ByteBuffer* out);
zephcc_result_e EncodeVarintLength(std::uint64_t length, ByteBuffer* out);

// Feeds one received prefix byte. Start with value 0 and shift 0; read exactly `value`
// message bytes once `done` is true.
zephcc_result_e DecodeVarintStep(std::uint8_t byte, std::uint64_t* value, std::uint32_t* shift,
                                 bool* done);

zephcc_result_e DecodeAdbHostCommand(const std::uint8_t* data, std::size_t length,
                                     std::string* command_json);
zephcc_result_e DecodeAdbHostPacket(const std::uint8_t* data, std::size_t length,
                                    ByteBuffer* payload, AdbMediaPacketInfo* packet,
                                    AdbVideoFormatInfo* video_format,
                                    AdbAudioFormatInfo* audio_format);
zephcc_result_e DecodeAdbHostVideoPacket(const std::uint8_t* data, std::size_t length,
                                         ByteBuffer* payload, AdbMediaPacketInfo* packet,
                                         AdbVideoFormatInfo* video_format);
zephcc_result_e DecodeAdbHostAudioPacket(const std::uint8_t* data, std::size_t length,
                                         ByteBuffer* payload, AdbMediaPacketInfo* packet,
                                         AdbAudioFormatInfo* audio_format);
zephcc_result_e DecodeAdbClientCommand(const std::uint8_t* data, std::size_t length,
                                       std::string* command_json);
zephcc_result_e DecodeAdbClientEncodeConfig(const std::uint8_t* data, std::size_t length,
                                            AdbEncodeConfigValues* values);

zephcc_result_e ParseAdbAvFrameHeader(const std::uint8_t* data, std::size_t length,
                                      AdbAvFrameHeader* header);
// out = a zero byte, the 8-byte header, then the payload.
zephcc_result_e BuildAdbAvFrame(std::uint32_t type, const std::uint8_t* payload,
                                std::uint64_t length, ByteBuffer* out);

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_ADB_WIRE_CODEC_H
