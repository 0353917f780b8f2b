#include "decoder/hardware_device.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/hwcontext.h>
}

namespace vidora::decoder {

namespace {

constexpr AVHWDeviceType kDeviceOrder[] = {AV_HWDEVICE_TYPE_VAAPI, AV_HWDEVICE_TYPE_VDPAU};

bool decoderSupportsDevice(const AVCodec* codec, AVHWDeviceType type) {
  for (int i = 0;; ++i) {
    const AVCodecHWConfig* config = avcodec_get_hw_config(codec, i);
    if (config == nullptr) return false;
    if ((config->methods & AV_CODEC_HW_CONFIG_METHOD_HW_DEVICE_CTX) != 0 &&
        config->device_type == type) {
      return true;
    }
  }
}

}  // namespace

HardwareDeviceChoice createHardwareDevice(const AVCodec* codec) {
  HardwareDeviceChoice choice;
  if (codec == nullptr) return choice;
  for (AVHWDeviceType type : kDeviceOrder) {
    if (!decoderSupportsDevice(codec, type)) continue;
    AVBufferRef* device = nullptr;
    const int result = av_hwdevice_ctx_create(&device, type, nullptr, nullptr, 0);
    if (result < 0) {
      choice.last_error = result;
      continue;
    }
    choice.device.reset(device);
    return choice;
  }
  return choice;
}

}  // namespace vidora::decoder
