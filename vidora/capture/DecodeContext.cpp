#include "capture/DecodeContext.h"

#include <array>
#include <cinttypes>
#include <climits>
#include <cstring>
#include <vector>

#include "base/log_levels.h"
#include "capture/CaptureEngine.h"
#include "capture/ChannelLayoutMask.h"
#include "capture/ConfigurationAccess.h"
#include "capture/PacketHelpers.h"
#include "capture/PacketQueue.h"
#include "capture/Session.h"
#include "media/av_error.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <stb/stb_image.h>
}

namespace vidora::capture {
namespace {

using media::ErrorText;

// The probe looks at the codec again after waiting this long for a check-list packet.
constexpr std::chrono::milliseconds kCheckListWait{2};
constexpr int kProbeIdleDrainMs = 1000;
constexpr int kCloseLogIntervalMs = 1000;
constexpr size_t kSubtitleBufferSize = 32;
// Fraction of the input's duration a timestamp must jump back to count as a new pass.
constexpr double kLoopJumpFraction = 0.95;

// Devices tried by the automatic search, in the order this platform prefers them.
constexpr std::array<AVHWDeviceType, 2> kAutomaticDeviceOrder{AV_HWDEVICE_TYPE_VAAPI,
                                                              AV_HWDEVICE_TYPE_VDPAU};

int gLastHardwareDeviceTried = 0;  // guarded by the hardware-device lock

struct HardwareLock {
  HardwareLock() { lockHWBuffer(); }
  ~HardwareLock() { unlockHWBuffer(); }
  HardwareLock(const HardwareLock&) = delete;
  HardwareLock& operator=(const HardwareLock&) = delete;
};

bool IsValidDeviceType(int type) {
  return type > AV_HWDEVICE_TYPE_NONE && av_hwdevice_get_type_name(static_cast<AVHWDeviceType>(type));
}

bool CodecKeepsSingleThread(AVCodecID id) {
  return id == AV_CODEC_ID_MPEG4 || id == AV_CODEC_ID_PNG || id == AV_CODEC_ID_JPEG2000 ||
         id == AV_CODEC_ID_TIFF || id == AV_CODEC_ID_WEBP;
}

}  // namespace

int LastHardwareDeviceTried() {
  HardwareLock lock;
  return gLastHardwareDeviceTried;
}

void ResetLastHardwareDeviceTried() {
  HardwareLock lock;
  gLastHardwareDeviceTried = 0;
}

bool HasHardwareType(const AVCodec* codec, AVHWDeviceType type, int* pixelFormat, bool log) {
  for (int i = 0;; ++i) {
    const AVCodecHWConfig* config = avcodec_get_hw_config(codec, i);
    if (!config) break;
    if ((config->methods & AV_CODEC_HW_CONFIG_METHOD_HW_DEVICE_CTX) && config->device_type == type) {
      if (pixelFormat) *pixelFormat = config->pix_fmt;
      return true;
    }
  }
  if (log)
    SCLog(vidora::base::kLogWarning, "Decoder %s does not support device type %s", codec->name,
          av_hwdevice_get_type_name(type));
  return false;
}

void RetrieveHardwareAccelType() {
  AVHWDeviceType type = AV_HWDEVICE_TYPE_NONE;
  while ((type = av_hwdevice_iterate_types(type)) != AV_HWDEVICE_TYPE_NONE)
    SCLog(vidora::base::kLogInfo, "hwdevice: %s", av_hwdevice_get_type_name(type));
}

void RetrieveDecoder(AVCodecID id) {
  void* opaque = nullptr;
  while (const AVCodec* codec = av_codec_iterate(&opaque))
    if (codec->id == id && av_codec_is_decoder(codec)) SCLog(vidora::base::kLogInfo, "codec name:%s", codec->name);
}

void DecodeContext::PhysicalSize(AVRational sar, int width, int height, int& outWidth,
                                 int& outHeight) {
  if (sar.num == 0 || sar.den == 0 || av_cmp_q(sar, AVRational{0, 1}) < 0) sar = AVRational{1, 1};
  AVRational aspect = av_mul_q(sar, AVRational{width, std::max(height, 1)});
  int64_t w = av_rescale(height, aspect.num, std::max(aspect.den, 1)) & ~int64_t{1};
  int64_t h = height;
  if (w > INT_MAX) {
    w = INT_MAX;
    h = av_rescale(INT_MAX, aspect.den, std::max(aspect.num, 1)) & ~int64_t{1};
  }
  outWidth = static_cast<int>(std::max<int64_t>(w, 1));
  outHeight = static_cast<int>(std::max<int64_t>(h, 1));
}

DecodeContext::DecodeContext(AVMediaType mediaType)
    : mediaType_(mediaType),
      frameQueue_(std::make_unique<FrameQueue>(mediaType, FrameQueue::CapacityFor(mediaType))),
      stopSemaphore_(SCSemaphore_Create(0)),
      openSemaphore_(SCSemaphore_Create(0)) {}

DecodeContext::~DecodeContext() {
  aborted_ = true;
  if (thread_) SCThread_Destroy(thread_);
  SCSemaphore_Destroy(stopSemaphore_);
  SCSemaphore_Destroy(openSemaphore_);
  frameQueue_.reset();
}

void DecodeContext::Open(std::unique_ptr<DecoderParameters> owned) {
  parameters_ = std::move(owned);
  DecoderParameters* parameters = parameters_.get();
  frameQueue_->SetConfiguration(parameters->configuration);
  frameQueue_->SetStream(parameters->stream);
  frameQueue_->SetDuration(parameters->frameDurationMs);
  frameQueue_->SetFramePhysicalSize(0, 0);
  frameQueue_->SetRotation(parameters->rotation);
  frameQueue_->SetSession(parameters->session);
  mediaDurationMs_ = parameters->mediaDurationMs;
  if (parameters->stream) {
    openedParameters_.reset(avcodec_parameters_alloc());
    if (openedParameters_) avcodec_parameters_copy(openedParameters_.get(), parameters->stream->codecpar);
    const AVCodecParameters* par = parameters->stream->codecpar;
    if (mediaType_ == AVMEDIA_TYPE_VIDEO && par->width != 0) {
      int width = 0, height = 0;
      PhysicalSize(parameters->sampleAspectRatio, par->width, par->height, width, height);
      frameQueue_->SetFramePhysicalSize(width, height);
    }
  }
  thread_ = SCThread_Create(&DecodeContext::ThreadMain, this, nullptr, "decoder context");
}

void DecodeContext::ThreadMain(void* user, void*) { static_cast<DecodeContext*>(user)->Process(); }

void DecodeContext::Close() {
  aborted_ = true;
  SCSemaphore_Post(stopSemaphore_);
  SCSemaphore_Post(openSemaphore_);
  frameQueue_->Close();
  if (parameters_ && parameters_->packetQueue) parameters_->packetQueue->WakeWaiters();
  base::MutexLock lock(doneMutex_);
  while (thread_ && !threadDone_) {
    frameQueue_->Clear();
    if (doneCondition_.wait_for(lock, std::chrono::milliseconds(kCloseLogIntervalMs)) ==
        std::cv_status::timeout)
      SCLog(vidora::base::kLogWarning, "Wait parameters free %x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
  }
}

void DecodeContext::MarkThreadDone() {
  base::MutexLock lock(doneMutex_);
  threadDone_ = true;
  doneCondition_.notify_all();
}

bool DecodeContext::WaitCodecOpenResult() {
  SCSemaphore_Wait(openSemaphore_);
  return openResult_;
}

void DecodeContext::SetTargetPts(int targetMs, int seekPositionMs, int serial) {
  frameQueue_->SetTargetPts(targetMs, seekPositionMs, serial);
}

bool DecodeContext::CompareDecoderParams(AVStream* stream) const {
  if (!stream || !openedParameters_) return false;
  const AVCodecParameters* now = openedParameters_.get();
  const AVCodecParameters* next = stream->codecpar;
  if (mediaType_ == AVMEDIA_TYPE_AUDIO) {
    return now->codec_id == next->codec_id &&
           av_get_legacy_mask_from_channel_layout(&now->ch_layout) ==
               av_get_legacy_mask_from_channel_layout(&next->ch_layout) &&
           now->sample_rate == next->sample_rate && now->format == next->format;
  }
  if (mediaType_ == AVMEDIA_TYPE_VIDEO) {
    return now->codec_id == next->codec_id && now->width == next->width &&
           now->height == next->height && now->format == next->format;
  }
  return false;
}

bool DecodeContext::CheckIsFinished(AVFrame* frame) {
  DecoderParameters* parameters = parameters_.get();
  const int64_t pts = frame->pts;
  if (pts == AV_NOPTS_VALUE) return false;
  const double timeBase = frameQueue_->GetTimebase();
  if (lastPts_ != INT64_MIN && pts < lastPts_ &&
      static_cast<double>(lastPts_ - pts) * timeBase * 1000 > kLoopJumpFraction * mediaDurationMs_) {
    lastPts_ = INT64_MIN;
    return parameters && parameters->seekable;
  }
  lastPts_ = pts;
  return false;
}

const AVCodec* DecodeContext::CheckVP8_VP9(AVStream* stream) {
  if (!stream) return nullptr;
  const AVDictionaryEntry* alpha = av_dict_get(stream->metadata, "alpha_mode", nullptr, 0);
  if (!alpha || std::strcmp(alpha->value, "1") != 0) return nullptr;
  if (stream->codecpar->codec_id == AV_CODEC_ID_VP8) return avcodec_find_decoder_by_name("libvpx");
  if (stream->codecpar->codec_id == AV_CODEC_ID_VP9)
    return avcodec_find_decoder_by_name("libvpx-vp9");
  return nullptr;
}

int DecodeContext::HWDeviceCtxCreate(AVHWDeviceType type) {
  if (type == AV_HWDEVICE_TYPE_VULKAN) return -1;
  if (type == AV_HWDEVICE_TYPE_CUDA) AddPixelFormatFilter(AV_PIX_FMT_CUDA);
  DecoderParameters* parameters = parameters_.get();
  if (parameters && parameters->session) {
    SCHWDeviceCreateCallback callback = nullptr;
    void* user = nullptr;
    if (parameters->session->GetHWDeviceCtxCreateCallback(type, callback, user) && callback &&
        callback(reinterpret_cast<void**>(&hwDeviceRef_), type, user) == 0 && hwDeviceRef_)
      return 0;
  }
  av_buffer_unref(&hwDeviceRef_);
  return av_hwdevice_ctx_create(&hwDeviceRef_, type, nullptr, nullptr, 0);
}

void DecodeContext::InitHardwareDecoder(const AVCodec* codec) {
  DecoderParameters* parameters = parameters_.get();
  SCConfiguration& config = *parameters->configuration;
  hwPixelFormat_ = -1;
  const int preferred = ConfigLoad(config.hardwareDevice);
  bool created = false;
  if (IsValidDeviceType(preferred)) {
    const auto type = static_cast<AVHWDeviceType>(preferred);
    int pixelFormat = -1;
    if (!HasHardwareType(codec, type, &pixelFormat, true)) {
      ConfigStore(config.hardwareDecode, 0);
    } else {
      hwPixelFormat_ = pixelFormat;
      HardwareLock lock;
      created = HWDeviceCtxCreate(type) >= 0;
    }
  }
  if (!created) {
    HardwareLock lock;
    // Start after the type tried last, so concurrent streams spread over the devices.
    size_t start = 0;
    for (size_t i = 0; i < kAutomaticDeviceOrder.size(); ++i)
      if (kAutomaticDeviceOrder[i] == gLastHardwareDeviceTried) start = i + 1;
    for (size_t n = 0; n < kAutomaticDeviceOrder.size() && !created; ++n) {
      const AVHWDeviceType type = kAutomaticDeviceOrder[(start + n) % kAutomaticDeviceOrder.size()];
      int pixelFormat = -1;
      if (!HasHardwareType(codec, type, &pixelFormat, false)) continue;
      hwPixelFormat_ = pixelFormat;
      gLastHardwareDeviceTried = type;
      if (HWDeviceCtxCreate(type) >= 0) {
        SCLog(vidora::base::kLogWarning, "Auto set hardware device type: %s", av_hwdevice_get_type_name(type));
        created = true;
      }
    }
  }
  if (created && hwDeviceRef_) {
    HardwareLock lock;
    auto* device = reinterpret_cast<AVHWDeviceContext*>(hwDeviceRef_->data);
    hwDeviceContext_ = device->hwctx;
    codecContext_->hw_device_ctx = hwDeviceRef_;  // handed over: no reference kept here
    hwDeviceRef_ = nullptr;
  }
}

int DecodeContext::DecodeFrame(AVFrame* frame, AVSubtitle* subtitle) {
  DecoderParameters* parameters = parameters_.get();
  PacketQueue* queue = parameters->packetQueue;
  int ret = AVERROR(EAGAIN);
  for (;;) {
    if (queue->GetSerial() == packetSerial_ && mediaType_ != AVMEDIA_TYPE_SUBTITLE) {
      do {
        if (aborted_) return -1;
        ret = avcodec_receive_frame(codecContext_.get(), frame);
        if (ret == AVERROR_EOF) {
          // Drained: ready for the next pass or seek.
          avcodec_flush_buffers(codecContext_.get());
          lastPts_ = INT64_MIN;
          return 0;
        }
        if (ret >= 0) {
          if (mediaType_ == AVMEDIA_TYPE_VIDEO) frame->pts = frame->best_effort_timestamp;
          return 1;
        }
      } while (ret != AVERROR(EAGAIN));
    }

    const PacketNode node = queue->Dequeue(&aborted_);
    packetSerial_ = node.serial;
    if (node.kind == kPacketAbort) return -1;
    if (node.serial != queue->GetSerial()) SCLog(vidora::base::kLogWarning, "invaild packet!");

    if (node.kind == kPacketFlush) {
      avcodec_flush_buffers(codecContext_.get());
      lastPts_ = INT64_MIN;
    } else if (mediaType_ == AVMEDIA_TYPE_SUBTITLE) {
      int gotSubtitle = 0;
      ret = avcodec_decode_subtitle2(codecContext_.get(), subtitle, &gotSubtitle, node.packet.get());
      if (ret < 0) {
        ret = AVERROR(EAGAIN);
      } else if (gotSubtitle) {
        return 1;
      } else {
        ret = node.packet->data ? AVERROR(EAGAIN) : AVERROR_EOF;
        if (ret == AVERROR_EOF) return 0;
      }
    } else {
      // Data packets and the empty end-of-input packet (which starts draining).
      if (avcodec_send_packet(codecContext_.get(), node.packet.get()) == AVERROR(EAGAIN))
        SCLog(vidora::base::kLogError, "Receive_frame and send_packet both returned EAGAIN, which is an API violation");
    }
  }
}

bool DecodeContext::RunHardwareProbe() {
  DecoderParameters* parameters = parameters_.get();
  SCConfiguration& config = *parameters->configuration;
  const media::FramePtr probe = FrameAlloc();
  if (!probe) return false;
  int idleMs = 0;
  bool draining = false;
  for (;;) {
    int ret = avcodec_receive_frame(codecContext_.get(), probe.get());
    // AVERROR_EOF: the whole input went through without a picture: decode it in software.
    if (ret == AVERROR_EOF) break;
    if (ret >= 0) {
      hwFramesProduced_ = probe->format == hwPixelFormat_;
      hwChecked_ = true;
      avcodec_flush_buffers(codecContext_.get());
      break;
    }
    if (aborted_) {
      parameters->packetQueue->DisableCheckList();
      return false;
    }
    const media::PacketPtr packet =
        draining ? nullptr : parameters->packetQueue->WaitCheckPacket(kCheckListWait, &aborted_);
    if (!packet) {
      // An input shorter than the decoder's delay never fills the check list far enough:
      // after a quiet second, drain the decoder so that the probe always ends.
      if (!draining && (idleMs += static_cast<int>(kCheckListWait.count())) >= kProbeIdleDrainMs) {
        draining = true;
        avcodec_send_packet(codecContext_.get(), nullptr);
      }
      // A draining codec gives no signal when its last frame is ready: ask again shortly.
      if (draining) XThread::SleepMillis(static_cast<int>(kCheckListWait.count()));
      continue;
    }
    idleMs = 0;
    ret = avcodec_send_packet(codecContext_.get(), packet.get());
    if (ret < 0 && ret != AVERROR(EAGAIN)) {
      if (ConfigLoad(config.hardwareDecode)) {
        ConfigStore(config.hardwareDecode, 0);
        codec_ = avcodec_find_decoder(static_cast<AVCodecID>(parameters->codecId));
        SCLog(vidora::base::kLogWarning, "%s hardware decoder configuration failed, automatically switched to software decoding.",
              codec_ ? codec_->name : "");
      } else {
        SCLog(vidora::base::kLogError, "%s", ErrorText(ret).c_str());
      }
      break;
    }
  }
  if (!hwFramesProduced_) {
    ConfigStore(config.hardwareDecode, 0);
    retrySoftware_ = true;
    return false;
  }
  return true;
}

void DecodeContext::DecodeLoop() {
  static const char* const kTypeNames[] = {"video", "audio", "data", "subtitle", "attachment"};
  DecoderParameters* parameters = parameters_.get();
  SCLog(vidora::base::kLogInfo, "%s decode open success",
        mediaType_ >= 0 && mediaType_ < kMediaTypeCount ? kTypeNames[mediaType_] : "unknown");
  parameters->packetQueue->DisableCheckList();
  const media::FramePtr owned = FrameAlloc();
  if (!owned) return;
  AVFrame* frame = owned.get();
  while (!aborted_) {
    AVSubtitle* subtitle = nullptr;
    if (mediaType_ == AVMEDIA_TYPE_SUBTITLE) {
      subtitle = static_cast<AVSubtitle*>(av_mallocz(std::max(kSubtitleBufferSize, sizeof(AVSubtitle))));
      if (!subtitle) break;
    }
    int ret = DecodeFrame(frame, subtitle);
    if (ret > 0 && mediaType_ == AVMEDIA_TYPE_SUBTITLE) {
      frameQueue_->Enqueue(subtitle, codecContext_->width, codecContext_->height, 0, packetSerial_);
      continue;
    }
    if (subtitle) av_free(subtitle);
    if (ret > 0) {
      const bool passEnded = CheckIsFinished(frame);
      if (mediaType_ == AVMEDIA_TYPE_VIDEO && frame->format == hwPixelFormat_) {
        hwFramesProduced_ = true;
        frameQueue_->Enqueue(nullptr, frame, 0, packetSerial_);
      } else {
        frameQueue_->Enqueue(frame, nullptr, 0, packetSerial_);
      }
      if (passEnded) frameQueue_->Enqueue(nullptr, nullptr, 1, packetSerial_);
    } else if (ret == 0 && mediaType_ != AVMEDIA_TYPE_SUBTITLE) {
      frameQueue_->Enqueue(nullptr, nullptr, 1, packetSerial_);
    }
    av_frame_unref(frame);
  }
}

void DecodeContext::DecodeStillPicture() {
  DecoderParameters* parameters = parameters_.get();
  media::PacketPtr packet;
  while (!aborted_ && !packet)
    packet = parameters->packetQueue->WaitCheckPacket(kCheckListWait, &aborted_);
  if (!packet) return;
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels =
      stbi_load_from_memory(packet->data, packet->size, &width, &height, &channels, 4);
  packet.reset();
  if (!pixels) return;
  media::FramePtr frame = FrameAlloc();
  if (frame) {
    frame->format = AV_PIX_FMT_RGBA;
    frame->width = width;
    frame->height = height;
    int ret = av_frame_get_buffer(frame.get(), 1);
    if (ret < 0) {
      SCLog(vidora::base::kLogCritical, "av frame get buffer failed :%s", ErrorText(ret).c_str());
    } else {
      for (int y = 0; y < height; ++y)
        std::memcpy(frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0],
                    pixels + static_cast<size_t>(y) * static_cast<size_t>(width) * 4,
                    static_cast<size_t>(width) * 4);
      frame->pts = 0;
      int physicalWidth = 0, physicalHeight = 0;
      PhysicalSize(parameters->sampleAspectRatio, width, height, physicalWidth, physicalHeight);
      frameQueue_->SetFramePhysicalSize(physicalWidth, physicalHeight);
      const int serial = parameters->packetQueue->GetSerial();
      frameQueue_->Enqueue(frame.get(), nullptr, 0, serial);
      frameQueue_->Enqueue(nullptr, nullptr, 1, serial);
      SCSemaphore_Wait(stopSemaphore_);
    }
  }
  stbi_image_free(pixels);
}

void DecodeContext::CleanUp() {
  frameQueue_->Clear();
  codecContext_.reset();
  HardwareLock lock;
  av_buffer_unref(&hwDeviceRef_);
}

void DecodeContext::Process() {
  DecoderParameters* parameters = parameters_.get();
  SCConfiguration& config = *parameters->configuration;
  codec_ = avcodec_find_decoder(static_cast<AVCodecID>(parameters->codecId));
  for (;;) {
    if (!codec_) {
      if (parameters->codecId == AV_CODEC_ID_PNG && mediaType_ == AVMEDIA_TYPE_VIDEO)
        DecodeStillPicture();
      else
        SCLog(vidora::base::kLogError, "can't find video AVCodec: id=%d", parameters->codecId);
      CleanUp();
      break;
    }
    codecContext_.reset(avcodec_alloc_context3(codec_));
    if (!codecContext_) {
      openResult_ = false;
      SCSemaphore_Post(openSemaphore_);
      break;
    }
    if (parameters->stream) {
      avcodec_parameters_to_context(codecContext_.get(), parameters->stream->codecpar);
      codecContext_->pkt_timebase = parameters->stream->time_base;
    }
    bool hardwareSetUp = false;
    if (mediaType_ == AVMEDIA_TYPE_VIDEO && ConfigLoad(config.hardwareDecode)) {
      InitHardwareDecoder(codec_);
      frameQueue_->SetFrameHWCtx(hwDeviceContext_);
      hardwareSetUp = true;
    }
    if (codecContext_->thread_count == 1 && !CodecKeepsSingleThread(codec_->id))
      codecContext_->thread_count = 0;
    if (parameters->lowDelay) codecContext_->flags |= AV_CODEC_FLAG_LOW_DELAY;
    if (hardwareSetUp) codecContext_->thread_count = 1;
    if (hwChecked_ && !hwFramesProduced_) codecContext_->thread_count = 0;
    if (!parameters->stream) {
      codecContext_->thread_count = parameters->threadCount;
      if (mediaType_ == AVMEDIA_TYPE_AUDIO) {
        av_channel_layout_uninit(&codecContext_->ch_layout);
        av_channel_layout_default(&codecContext_->ch_layout, parameters->channels);
        codecContext_->sample_rate = parameters->sampleRate;
      }
    }

    int ret = avcodec_open2(codecContext_.get(), codec_, nullptr);
    if (ret < 0) {
      SCLog(vidora::base::kLogError, "avcodec_open failed: %s", ErrorText(ret).c_str());
      openResult_ = false;
      SCSemaphore_Post(openSemaphore_);
      CleanUp();
      break;
    }
    openResult_ = true;
    SCSemaphore_Post(openSemaphore_);

    bool decode = true;
    if (mediaType_ == AVMEDIA_TYPE_VIDEO && parameters->stream && ConfigLoad(config.hardwareDecode)) {
      if (parameters->seekable)
        decode = RunHardwareProbe();
      else
        parameters->packetQueue->DisableCheckList();
    }
    if (decode) DecodeLoop();
    CleanUp();
    if (retrySoftware_ && !aborted_) {
      retrySoftware_ = false;
      hwDeviceContext_ = nullptr;
      frameQueue_->SetFrameHWCtx(nullptr);
      continue;
    }
    break;
  }
  MarkThreadDone();
}

}  // namespace vidora::capture
