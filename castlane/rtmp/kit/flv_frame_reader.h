#ifndef CASTLANE_RTMP_KIT_FLV_FRAME_READER_H
#define CASTLANE_RTMP_KIT_FLV_FRAME_READER_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "rtmp/kit/media_frame.h"

namespace zephcastlane::kit {

// Turns the bodies of FLV video and audio tags (as RTMP carries them) into media frames.
// AVC and HEVC (codec 12) become Annex-B access units with 4-byte start codes, their
// decoder configuration becomes parameter-set frames flagged as configuration; AAC frames
// get a 7-byte ADTS header built from the stream's AudioSpecificConfig so each decodes
// alone; G.711 A-law and mu-law pass through; other codecs pass through as they are.
class FlvFrameReader {
 public:
  // nullopt when the tag is malformed (a NAL length past the end, a broken configuration
  // record); an empty list when the tag carries nothing to deliver.
  std::optional<std::vector<MediaFrame>> readVideo(const uint8_t* body, size_t size, uint32_t timestamp);
  std::optional<std::vector<MediaFrame>> readAudio(const uint8_t* body, size_t size, uint32_t timestamp);

  // The kit codec an FLV codec id stands for.
  static int VideoCodec(int flvCodecId);
  static int AudioCodec(int flvSoundFormat);
  // The FLV codec id a metadata "videocodecid"/"audiocodecid" number names: an id of the 4-bit
  // tag field, or nullopt for anything else (a FourCC, a fraction, out of range).
  static std::optional<int> MetadataCodecId(double number);

 private:
  bool readAvcConfig(const uint8_t* record, size_t size, uint64_t timestamp, std::vector<MediaFrame>& out);
  bool readHevcConfig(const uint8_t* record, size_t size, uint64_t timestamp, std::vector<MediaFrame>& out);

  size_t nalLengthSize_ = 4;
  std::vector<uint8_t> adtsTemplate_;  // empty until an AudioSpecificConfig arrived
};

// The 7-byte ADTS header template of an AudioSpecificConfig (frame length left 0), or
// nullopt when the configuration cannot be expressed in ADTS.
std::optional<std::vector<uint8_t>> AdtsTemplateFromAudioSpecificConfig(const uint8_t* config, size_t size);

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_FLV_FRAME_READER_H
