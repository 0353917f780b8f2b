#include "av/av_media_audio_frame_copy.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

#include "base/log_msg.h"

namespace {

constexpr AVMediaError kAudioFrameInvalid = 57;
constexpr int kMaxPlanes = 8;

}  // namespace

AVMediaError AVMediaCopyDecodedAudioFrame(const LM_DecoderFrameInfo& info,
                                          std::int64_t grabTimestamp,
                                          AVMediaDecodedAudioFrame* frame) {
  const bool knownFormat = info.format >= 0 && info.format < AV_SAMPLE_FMT_NB;
  const int planes =
      knownFormat && av_sample_fmt_is_planar(static_cast<AVSampleFormat>(info.format)) != 0
          ? info.channels
          : 1;
  if (!knownFormat || info.sampleRate < 1 || info.channels < 1 || info.samples < 1 ||
      info.linesize[0] < 1 || planes > kMaxPlanes) {
    LOG(ERROR) << "AVMediaDecode audio frame metadata is invalid, format: " << info.format
               << ", sampleRate: " << info.sampleRate << ", channels: " << info.channels
               << ", samples: " << info.samples << ", linesize: " << info.linesize[0];
    *frame = AVMediaDecodedAudioFrame{};
    return kAudioFrameInvalid;
  }
  for (int i = 0; i < planes; ++i) {
    if (info.data[i] == nullptr) {
      LOG(ERROR) << "AVMediaDecode audio frame plane is null, plane: " << i
                 << ", channels: " << info.channels;
      *frame = AVMediaDecodedAudioFrame{};
      return kAudioFrameInvalid;
    }
  }
  *frame = AVMediaDecodedAudioFrame{};
  frame->format = info.format;
  frame->sampleRate = info.sampleRate;
  frame->channels = info.channels;
  frame->samples = info.samples;
  frame->pts = info.timestamp != 0 ? info.timestamp : grabTimestamp;
  for (int i = 0; i < planes; ++i) {
    frame->lineSizes[i] = info.linesize[0];
    frame->planeBytes[i] =
        QByteArray(reinterpret_cast<const char*>(info.data[i]), info.linesize[0]);
  }
  frame->repointPlanes();
  return kAVMediaErrorNone;
}
