#ifndef ZEPH_AV_AV_MEDIA_AUDIO_FRAME_COPY_H
#define ZEPH_AV_AV_MEDIA_AUDIO_FRAME_COPY_H

#include <cstdint>

#include "av/av_media_decoded_frame.h"
#include "av/av_media_error.h"
#include "vidora/vidora_decoder.h"

// Checks a decoded audio block and copies its planes into `frame`: 0, or 57 (logged, and the
// record only reset) for a sample format outside FFmpeg's list, a rate, channel count, sample
// count or line size below 1, more than 8 planes or a missing plane.
AVMediaError AVMediaCopyDecodedAudioFrame(const LM_DecoderFrameInfo& info,
                                          std::int64_t grabTimestamp,
                                          AVMediaDecodedAudioFrame* frame);

#endif  // ZEPH_AV_AV_MEDIA_AUDIO_FRAME_COPY_H
