#include "platform/adb_wire_codec.h"

#include <limits>

#include "proto/android_adb.pb.h"
#include "zephcc/zephcc.h"

namespace zephcc::platform {

namespace adb = zephcc::protocol::android_adb;

namespace {

constexpr std::uint32_t kEncodeConfigValueCount = 8;
constexpr std::uint32_t kLastPrefixShift = 21;  // the fourth byte of a prefix
constexpr std::uint32_t kMediaKindVideo = 1;
constexpr std::uint32_t kMediaKindAudio = 2;
constexpr std::uint8_t kAvFrameMarker = 1;
constexpr std::uint32_t kAudioFormatWithoutInfo = 1;

bool DecoderInputValid(const std::uint8_t* data, std::size_t length) {
  return data != nullptr && length > 0 &&
         length < static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) + 1;
}

zephcc_result_e FrameMessage(const google::protobuf::MessageLite& message, ByteBuffer* out) {
  const std::size_t size = message.ByteSizeLong();
  if (size < 1 || size > kAdbMaxFrameLength) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  ByteBuffer body(size, 0);
  if (!message.SerializeToArray(body.data(), static_cast<int>(size))) return ZEPHCC_RESULT_IO_ERROR;
  ByteBuffer prefix;
  if (EncodeVarintLength(size, &prefix) != ZEPHCC_RESULT_OK) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  ByteBuffer frame;
  frame.reserve(prefix.size() + size);
  frame.insert(frame.end(), prefix.begin(), prefix.end());
  frame.insert(frame.end(), body.begin(), body.end());
  *out = std::move(frame);
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e CommandText(bool has_command, const adb::OtherCommand& command,
                            std::string* command_json) {
  if (!has_command) {
    command_json->clear();
    return ZEPHCC_RESULT_NOT_FOUND;
  }
  *command_json = command.command_json();
  return command_json->empty() ? ZEPHCC_RESULT_NOT_FOUND : ZEPHCC_RESULT_OK;
}

bool HasAudio(const adb::HostToClient& message) {
  return message.has_audio_packet() && message.audio_packet().data_size() > 0;
}

bool HasVideo(const adb::HostToClient& message) {
  return message.has_video_packet() && !message.video_packet().data().empty();
}

zephcc_result_e FillAudio(const adb::AudioPacket& audio, ByteBuffer* payload,
                          AdbMediaPacketInfo* packet, AdbAudioFormatInfo* audio_format) {
  std::uint64_t total = 0;
  for (const std::string& chunk : audio.data()) {
    total += chunk.size();
    if (total > kAdbMaxFrameLength) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  if (total == 0) return ZEPHCC_RESULT_NOT_FOUND;
  ByteBuffer joined;
  joined.reserve(total);
  for (const std::string& chunk : audio.data())
    joined.insert(joined.end(), chunk.begin(), chunk.end());
  *payload = std::move(joined);

  const bool has_info = audio.has_other_info();
  *packet = AdbMediaPacketInfo{};
  packet->kind = kMediaKindAudio;
  packet->data = payload->data();
  packet->size = payload->size();
  packet->timestamp = audio.timestamp() > 0 ? static_cast<std::uint64_t>(audio.timestamp()) : 0;
  packet->extent[0] = audio.value_4();
  packet->extent[1] = audio.value_6();
  packet->code = static_cast<std::uint32_t>(audio.value_3());
  packet->detail[0] = has_info ? static_cast<std::uint32_t>(audio.other_info().value()) : 0;

  audio_format->audio_values[0] = static_cast<std::uint32_t>(audio.value_3());
  audio_format->audio_values[1] = static_cast<std::uint32_t>(audio.value_4());
  audio_format->audio_values[2] = static_cast<std::uint32_t>(audio.value_6());
  audio_format->audio_values[3] =
      has_info ? static_cast<std::uint32_t>(audio.other_info().value()) : kAudioFormatWithoutInfo;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e FillVideo(const adb::VideoPacket& video, ByteBuffer* payload,
                          AdbMediaPacketInfo* packet, AdbVideoFormatInfo* video_format) {
  *payload = ByteBuffer(video.data().begin(), video.data().end());
  *packet = AdbMediaPacketInfo{};
  packet->kind = kMediaKindVideo;
  packet->data = payload->data();
  packet->size = payload->size();
  packet->code = static_cast<std::uint32_t>(video.code());
  *video_format = AdbVideoFormatInfo{};
  if (!video.has_format()) return ZEPHCC_RESULT_OK;

  const adb::VideoPacketFormat& format = video.format();
  packet->detail[0] = format.value_6();
  packet->detail[1] = format.value_5();
  video_format->format_values[0] = format.value_6();
  video_format->format_values[1] = format.value_5();
  if (format.has_screen_rect()) {
    const adb::Rect& rect = format.screen_rect();
    video_format->rect[0] = rect.x();
    video_format->rect[1] = rect.y();
    video_format->rect[2] = rect.width();
    video_format->rect[3] = rect.height();
    packet->extent[0] = rect.width() > 0 ? rect.width() : 0;
    packet->extent[1] = rect.height() > 0 ? rect.height() : 0;
  }
  if (format.has_margin()) {
    const adb::Margin& margin = format.margin();
    video_format->margin[0] = margin.left();
    video_format->margin[1] = margin.top();
    video_format->margin[2] = margin.right();
    video_format->margin[3] = margin.bottom();
  }
  return ZEPHCC_RESULT_OK;
}

template <typename Message>
bool ParseMessage(const std::uint8_t* data, std::size_t length, Message* message) {
  return message->ParseFromArray(data, static_cast<int>(length));
}

}  // namespace

zephcc_result_e EncodeVarintLength(std::uint64_t length, ByteBuffer* out) {
  if (out == nullptr || length > kAdbMaxFrameLength) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  out->clear();
  do {
    std::uint8_t group = static_cast<std::uint8_t>(length & 0x7f);
    length >>= 7;
    if (length != 0) group |= 0x80;
    out->push_back(group);
  } while (length != 0);
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e DecodeVarintStep(std::uint8_t byte, std::uint64_t* value, std::uint32_t* shift,
                                 bool* done) {
  if (value == nullptr || shift == nullptr || done == nullptr || *shift > kLastPrefixShift) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  *value |= static_cast<std::uint64_t>(byte & 0x7f) << *shift;
  const bool more = (byte & 0x80) != 0;
  *done = !more;
  if (more) {
    if (*shift >= kLastPrefixShift) return ZEPHCC_RESULT_INVALID_ARGUMENT;  // a fifth byte
    *shift += 7;
    return ZEPHCC_RESULT_OK;
  }
  return *value <= kAdbMaxFrameLength ? ZEPHCC_RESULT_OK : ZEPHCC_RESULT_INVALID_ARGUMENT;
}

zephcc_result_e EncodeAdbCommandFrame(const std::string& command_json, ByteBuffer* out) {
  if (out == nullptr || command_json.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  adb::ClientToHost message;
  message.mutable_other_command()->set_command_json(command_json);
  return FrameMessage(message, out);
}

zephcc_result_e EncodeAdbEncodeConfigFrame(const AdbEncodeConfigValues* values, ByteBuffer* out) {
  if (values == nullptr || out == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  adb::ClientToHost message;
  adb::VideoEncodeConifg* config = message.mutable_video_encode_config();
  config->set_value_count(kEncodeConfigValueCount);
  config->set_value_1(values->values[0]);
  config->set_value_2(values->values[1]);
  config->set_value_3(values->values[2]);
  config->set_value_4(values->values[3]);
  config->set_value_5(values->values[4]);
  config->set_value_6(values->values[5]);
  config->set_value_7(values->values[6]);
  config->set_value_8(values->values[7]);
  return FrameMessage(message, out);
}

zephcc_result_e DecodeAdbHostCommand(const std::uint8_t* data, std::size_t length,
                                     std::string* command_json) {
  if (!DecoderInputValid(data, length) || command_json == nullptr)
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  adb::HostToClient message;
  if (!ParseMessage(data, length, &message)) return ZEPHCC_RESULT_IO_ERROR;
  return CommandText(message.has_other_command(), message.other_command(), command_json);
}

zephcc_result_e DecodeAdbClientCommand(const std::uint8_t* data, std::size_t length,
                                       std::string* command_json) {
  if (!DecoderInputValid(data, length) || command_json == nullptr)
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  adb::ClientToHost message;
  if (!ParseMessage(data, length, &message)) return ZEPHCC_RESULT_IO_ERROR;
  return CommandText(message.has_other_command(), message.other_command(), command_json);
}

zephcc_result_e DecodeAdbClientEncodeConfig(const std::uint8_t* data, std::size_t length,
                                            AdbEncodeConfigValues* values) {
  if (!DecoderInputValid(data, length) || values == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  adb::ClientToHost message;
  if (!ParseMessage(data, length, &message)) return ZEPHCC_RESULT_IO_ERROR;
  if (!message.has_video_encode_config()) return ZEPHCC_RESULT_NOT_FOUND;
  const adb::VideoEncodeConifg& config = message.video_encode_config();
  *values = AdbEncodeConfigValues{{config.value_1(), config.value_2(), config.value_3(),
                                   config.value_4(), config.value_5(), config.value_6(),
                                   config.value_7(), config.value_8()}};
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e DecodeAdbHostPacket(const std::uint8_t* data, std::size_t length,
                                    ByteBuffer* payload, AdbMediaPacketInfo* packet,
                                    AdbVideoFormatInfo* video_format,
                                    AdbAudioFormatInfo* audio_format) {
  if (!DecoderInputValid(data, length) || payload == nullptr || packet == nullptr ||
      video_format == nullptr || audio_format == nullptr) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  adb::HostToClient message;
  if (!ParseMessage(data, length, &message)) return ZEPHCC_RESULT_IO_ERROR;
  *video_format = AdbVideoFormatInfo{};
  *audio_format = AdbAudioFormatInfo{{0, 0, 0, kAudioFormatWithoutInfo}};
  if (HasAudio(message)) return FillAudio(message.audio_packet(), payload, packet, audio_format);
  if (HasVideo(message)) return FillVideo(message.video_packet(), payload, packet, video_format);
  return ZEPHCC_RESULT_NOT_FOUND;
}

zephcc_result_e DecodeAdbHostVideoPacket(const std::uint8_t* data, std::size_t length,
                                         ByteBuffer* payload, AdbMediaPacketInfo* packet,
                                         AdbVideoFormatInfo* video_format) {
  if (!DecoderInputValid(data, length) || payload == nullptr || packet == nullptr ||
      video_format == nullptr) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  adb::HostToClient message;
  if (!ParseMessage(data, length, &message)) return ZEPHCC_RESULT_IO_ERROR;
  if (!HasVideo(message)) return ZEPHCC_RESULT_NOT_FOUND;
  return FillVideo(message.video_packet(), payload, packet, video_format);
}

zephcc_result_e DecodeAdbHostAudioPacket(const std::uint8_t* data, std::size_t length,
                                         ByteBuffer* payload, AdbMediaPacketInfo* packet,
                                         AdbAudioFormatInfo* audio_format) {
  if (!DecoderInputValid(data, length) || payload == nullptr || packet == nullptr ||
      audio_format == nullptr) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  adb::HostToClient message;
  if (!ParseMessage(data, length, &message)) return ZEPHCC_RESULT_IO_ERROR;
  if (!HasAudio(message)) return ZEPHCC_RESULT_NOT_FOUND;
  return FillAudio(message.audio_packet(), payload, packet, audio_format);
}

zephcc_result_e ParseAdbAvFrameHeader(const std::uint8_t* data, std::size_t length,
                                      AdbAvFrameHeader* header) {
  if (data == nullptr || header == nullptr || length < kAdbAvFrameHeaderSize) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  const std::uint32_t payload_length =
      static_cast<std::uint32_t>(data[4]) | static_cast<std::uint32_t>(data[5]) << 8 |
      static_cast<std::uint32_t>(data[6]) << 16 | static_cast<std::uint32_t>(data[7]) << 24;
  if (data[0] != kAvFrameMarker || payload_length < 1 || payload_length > kAdbMaxFrameLength) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  *header = AdbAvFrameHeader{kAvFrameMarker, data[1], payload_length};
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e BuildAdbAvFrame(std::uint32_t type, const std::uint8_t* payload,
                                std::uint64_t length, ByteBuffer* out) {
  if (type > 1 || payload == nullptr || out == nullptr || length == 0 ||
      length > kAdbMaxFrameLength) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  ByteBuffer frame;
  frame.reserve(1 + kAdbAvFrameHeaderSize + length);
  const auto length32 = static_cast<std::uint32_t>(length);
  frame.push_back(0);
  frame.push_back(kAvFrameMarker);
  frame.push_back(static_cast<std::uint8_t>(type));
  frame.push_back(0);
  frame.push_back(0);
  for (int shift = 0; shift < 32; shift += 8) {
    frame.push_back(static_cast<std::uint8_t>(length32 >> shift));
  }
  frame.insert(frame.end(), payload, payload + length);
  *out = std::move(frame);
  return ZEPHCC_RESULT_OK;
}

}  // namespace zephcc::platform
