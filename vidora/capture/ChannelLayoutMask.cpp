#include "capture/ChannelLayoutMask.h"

#include <bit>

uint64_t av_get_legacy_mask_from_channel_layout(const AVChannelLayout* layout) {
  if (!layout) return 0;
  switch (layout->order) {
    case AV_CHANNEL_ORDER_NATIVE:
    case AV_CHANNEL_ORDER_AMBISONIC:
      return layout->u.mask;
    case AV_CHANNEL_ORDER_CUSTOM: {
      uint64_t mask = 0;
      for (int i = 0; i < layout->nb_channels && layout->u.map; ++i) {
        int id = layout->u.map[i].id;
        if (id >= 0 && id < 64) mask |= uint64_t{1} << id;
      }
      return mask;
    }
    default:
      return 0;
  }
}

int av_get_channel_from_legacy_mask(uint64_t mask) { return std::popcount(mask); }

AVChannelLayout av_get_channel_layout_from_legacy_mask(uint64_t mask) {
  AVChannelLayout layout{};
  layout.order = AV_CHANNEL_ORDER_NATIVE;
  layout.nb_channels = std::popcount(mask);
  layout.u.mask = mask;
  return layout;
}
