#ifndef VIDORA_CAPTURE_CHANNELLAYOUTMASK_H
#define VIDORA_CAPTURE_CHANNELLAYOUTMASK_H

// Translation between FFmpeg channel layouts and 64-bit legacy channel masks.

#include <cstdint>

extern "C" {
#include <libavutil/channel_layout.h>
}

uint64_t av_get_legacy_mask_from_channel_layout(const AVChannelLayout* layout);
int av_get_channel_from_legacy_mask(uint64_t mask);
AVChannelLayout av_get_channel_layout_from_legacy_mask(uint64_t mask);

#endif  // VIDORA_CAPTURE_CHANNELLAYOUTMASK_H
