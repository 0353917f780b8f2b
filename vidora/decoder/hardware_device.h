#ifndef VIDORA_DECODER_HARDWARE_DEVICE_H
#define VIDORA_DECODER_HARDWARE_DEVICE_H

#include "media/av_ptr.h"

namespace vidora::decoder {

// Result of looking for a hardware device for a decoder.
struct HardwareDeviceChoice {
  media::BufferRefPtr device;  // null: decode in software
  int last_error = 0;          // the error of the last device that failed, 0 when none
};

// Tries VAAPI, then VDPAU: for each type in that order, the decoder's first hardware
// configuration that supports a device context of the type; the first device that can be
// created wins. Failures are collected, never fatal.
HardwareDeviceChoice createHardwareDevice(const AVCodec* codec);

}  // namespace vidora::decoder

#endif  // VIDORA_DECODER_HARDWARE_DEVICE_H
