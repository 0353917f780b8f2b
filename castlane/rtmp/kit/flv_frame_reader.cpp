#include "rtmp/kit/flv_frame_reader.h"

#include "rtmp/kit/big_endian.h"

namespace zephcastlane::kit {
namespace {

constexpr int kFlvAvc = 7;
constexpr int kFlvHevc = 12;
constexpr int kFlvAac = 10;
constexpr int kFlvG711A = 7;
constexpr int kFlvG711U = 8;
constexpr uint8_t kStartCode[4] = {0, 0, 0, 1};
constexpr size_t kAdtsHeaderSize = 7;
constexpr size_t kMaxAdtsFrame = 0x1FFF;

void AppendNal(std::vector<uint8_t>& out, const uint8_t* nal, size_t size) {
  out.insert(out.end(), kStartCode, kStartCode + 4);
  out.insert(out.end(), nal, nal + size);
}

MediaFrame ConfigFrame(int codec, const uint8_t* nal, size_t size, uint64_t timestamp) {
  MediaFrame frame;
  frame.codec = codec;
  frame.video = true;
  AppendNal(frame.data, nal, size);
  frame.prefixSize = 4;
  frame.dts = timestamp;
  frame.pts = timestamp;
  frame.flags = kFrameConfig;
  return frame;
}

class BitReader {
 public:
  BitReader(const uint8_t* data, size_t size) : data_(data), bits_(size * 8) {}
  bool read(int count, uint32_t& out) {
    if (pos_ + static_cast<size_t>(count) > bits_) return false;
    out = 0;
    for (int i = 0; i < count; ++i, ++pos_) out = (out << 1) | ((data_[pos_ / 8] >> (7 - pos_ % 8)) & 1);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t bits_;
  size_t pos_ = 0;
};

}  // namespace

std::string KitCodecName(int codec) {
  switch (codec) {
    case kCodecH264: return "H264";
    case kCodecH265: return "H265";
    case kCodecAAC: return "mpeg4-generic";
    case kCodecG711A: return "PCMA";
    case kCodecG711U: return "PCMU";
    case kCodecOpus: return "opus";
    case kCodecL16: return "L16";
    case kCodecVP8: return "VP8";
    case kCodecVP9: return "VP9";
    case kCodecAV1: return "AV1";
    case kCodecJPEG: return "JPEG";
    default: break;
  }
  if (codec >= kCodecFlvAudioBase) return "flv-audio-" + std::to_string(codec - kCodecFlvAudioBase);
  if (codec >= kCodecFlvVideoBase) return "flv-video-" + std::to_string(codec - kCodecFlvVideoBase);
  return "unknown";
}

int FlvFrameReader::VideoCodec(int flvCodecId) {
  if (flvCodecId == kFlvAvc) return kCodecH264;
  if (flvCodecId == kFlvHevc) return kCodecH265;
  return kCodecFlvVideoBase + flvCodecId;
}

int FlvFrameReader::AudioCodec(int flvSoundFormat) {
  if (flvSoundFormat == kFlvAac) return kCodecAAC;
  if (flvSoundFormat == kFlvG711A) return kCodecG711A;
  if (flvSoundFormat == kFlvG711U) return kCodecG711U;
  return kCodecFlvAudioBase + flvSoundFormat;
}

std::optional<int> FlvFrameReader::MetadataCodecId(double number) {
  // Compared as a double first: converting an out-of-range value to int is undefined.
  if (!(number >= 0 && number <= 15)) return std::nullopt;
  const int id = static_cast<int>(number);
  if (id != number) return std::nullopt;
  return id;
}

bool FlvFrameReader::readAvcConfig(const uint8_t* record, size_t size, uint64_t timestamp,
                                   std::vector<MediaFrame>& out) {
  if (size < 6) return false;
  nalLengthSize_ = (record[4] & 3) + 1u;
  size_t pos = 5;
  for (int group = 0; group < 2; ++group) {  // sequence, then picture parameter sets
    if (pos >= size) return group == 1;     // a record without PPS count ends here
    const unsigned count = group == 0 ? (record[pos] & 0x1F) : record[pos];
    ++pos;
    for (unsigned i = 0; i < count; ++i) {
      if (pos + 2 > size) return false;
      const size_t length = ReadBigEndian(record + pos, 2);
      pos += 2;
      if (length > size - pos) return false;
      out.push_back(ConfigFrame(kCodecH264, record + pos, length, timestamp));
      pos += length;
    }
  }
  return true;
}

bool FlvFrameReader::readHevcConfig(const uint8_t* record, size_t size, uint64_t timestamp,
                                    std::vector<MediaFrame>& out) {
  if (size < 23) return false;
  nalLengthSize_ = (record[21] & 3) + 1u;
  const unsigned arrays = record[22];
  size_t pos = 23;
  for (unsigned a = 0; a < arrays; ++a) {
    if (pos + 3 > size) return false;
    const size_t count = ReadBigEndian(record + pos + 1, 2);
    pos += 3;
    for (size_t i = 0; i < count; ++i) {
      if (pos + 2 > size) return false;
      const size_t length = ReadBigEndian(record + pos, 2);
      pos += 2;
      if (length > size - pos) return false;
      out.push_back(ConfigFrame(kCodecH265, record + pos, length, timestamp));
      pos += length;
    }
  }
  return true;
}

std::optional<std::vector<MediaFrame>> FlvFrameReader::readVideo(const uint8_t* body, size_t size,
                                                                 uint32_t timestamp) {
  std::vector<MediaFrame> frames;
  if (size < 1) return frames;
  const int frameType = body[0] >> 4;
  const int flvCodec = body[0] & 0x0F;
  const int codec = VideoCodec(flvCodec);
  if (codec != kCodecH264 && codec != kCodecH265) {
    MediaFrame frame;
    frame.codec = codec;
    frame.video = true;
    frame.data.assign(body + 1, body + size);
    frame.dts = frame.pts = timestamp;
    frame.flags = frameType == 1 ? static_cast<uint32_t>(kFrameKey) : 0u;
    if (!frame.data.empty()) frames.push_back(std::move(frame));
    return frames;
  }
  if (size < 5) return std::nullopt;
  const int packetType = body[1];
  int32_t compositionTime = static_cast<int32_t>(ReadBigEndian(body + 2, 3));
  if (compositionTime & 0x800000) compositionTime -= 0x1000000;
  const uint8_t* payload = body + 5;
  const size_t payloadSize = size - 5;
  if (packetType == 0) {
    const bool ok = codec == kCodecH264 ? readAvcConfig(payload, payloadSize, timestamp, frames)
                                        : readHevcConfig(payload, payloadSize, timestamp, frames);
    if (!ok) return std::nullopt;
    return frames;
  }
  if (packetType != 1) return frames;  // end of sequence
  MediaFrame frame;
  frame.codec = codec;
  frame.video = true;
  frame.prefixSize = 4;
  frame.dts = timestamp;
  const int64_t pts = static_cast<int64_t>(timestamp) + compositionTime;
  frame.pts = pts < 0 ? 0 : static_cast<uint64_t>(pts);
  frame.flags = frameType == 1 ? static_cast<uint32_t>(kFrameKey) : 0u;
  frame.data.reserve(payloadSize + 16);
  size_t pos = 0;
  while (pos < payloadSize) {
    if (payloadSize - pos < nalLengthSize_) return std::nullopt;
    const size_t length = ReadBigEndian(payload + pos, nalLengthSize_);
    pos += nalLengthSize_;
    if (length > payloadSize - pos) return std::nullopt;
    if (length > 0) AppendNal(frame.data, payload + pos, length);
    pos += length;
  }
  if (!frame.data.empty()) frames.push_back(std::move(frame));
  return frames;
}

std::optional<std::vector<MediaFrame>> FlvFrameReader::readAudio(const uint8_t* body, size_t size,
                                                                 uint32_t timestamp) {
  std::vector<MediaFrame> frames;
  if (size < 1) return frames;
  const int format = body[0] >> 4;
  MediaFrame frame;
  frame.codec = AudioCodec(format);
  frame.dts = frame.pts = timestamp;
  if (frame.codec == kCodecAAC) {
    if (size < 2) return std::nullopt;
    if (body[1] == 0) {
      auto adts = AdtsTemplateFromAudioSpecificConfig(body + 2, size - 2);
      if (!adts) return std::nullopt;
      adtsTemplate_ = std::move(*adts);
      return frames;
    }
    const size_t raw = size - 2;
    if (adtsTemplate_.empty() || raw == 0) return frames;  // nothing decodable yet
    const size_t total = raw + kAdtsHeaderSize;
    if (total > kMaxAdtsFrame) return std::nullopt;
    frame.data = adtsTemplate_;
    frame.data[3] = static_cast<uint8_t>((frame.data[3] & 0xFC) | ((total >> 11) & 0x03));
    frame.data[4] = static_cast<uint8_t>(total >> 3);
    frame.data[5] = static_cast<uint8_t>(((total & 0x07) << 5) | 0x1F);
    frame.data.insert(frame.data.end(), body + 2, body + size);
    frame.prefixSize = kAdtsHeaderSize;
  } else {
    frame.data.assign(body + 1, body + size);
  }
  if (!frame.data.empty()) frames.push_back(std::move(frame));
  return frames;
}

std::optional<std::vector<uint8_t>> AdtsTemplateFromAudioSpecificConfig(const uint8_t* config, size_t size) {
  BitReader bits(config, size);
  uint32_t objectType = 0;
  uint32_t frequencyIndex = 0;
  uint32_t channels = 0;
  if (!bits.read(5, objectType)) return std::nullopt;
  if (objectType == 31) {
    uint32_t extension = 0;
    if (!bits.read(6, extension)) return std::nullopt;
    objectType = 32 + extension;
  }
  if (!bits.read(4, frequencyIndex) || frequencyIndex >= 13) return std::nullopt;
  if (!bits.read(4, channels) || channels > 7) return std::nullopt;
  // ADTS has two bits of profile: Main, LC, SSR and LTP; extensions signal their base (LC).
  const uint32_t profile = objectType >= 1 && objectType <= 4 ? objectType - 1 : 1;
  std::vector<uint8_t> header(kAdtsHeaderSize, 0);
  header[0] = 0xFF;
  header[1] = 0xF1;  // MPEG-4, layer 0, no CRC
  header[2] = static_cast<uint8_t>((profile << 6) | (frequencyIndex << 2) | (channels >> 2));
  header[3] = static_cast<uint8_t>((channels & 3) << 6);
  header[5] = 0x1F;
  header[6] = 0xFC;  // buffer fullness 0x7FF, one raw data block
  return header;
}

}  // namespace zephcastlane::kit
