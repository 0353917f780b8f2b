#include "av/aac_eld_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

struct aac_eld_file {
  AVCodecContext* context = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int frameBytes = 0;

  ~aac_eld_file() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
  }
};

namespace {

constexpr int kSampleRates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                22050, 16000, 12000, 11025, 8000,  7350};

// The sampling frequency of an AudioSpecificConfig (object type, with its escape, then the
// frequency index or an explicit 24-bit rate); 0 when the bytes are too short.
int configSampleRate(const unsigned char* conf, unsigned int length) {
  std::uint64_t bits = 0;
  const unsigned int used = std::min(length, 8u);
  for (unsigned int i = 0; i < used; ++i) bits |= std::uint64_t{conf[i]} << (56 - 8 * i);
  const unsigned int available = used * 8;
  unsigned int at = 0;
  const auto take = [&](unsigned int count) -> int {
    if (at + count > available) return -1;
    const auto value = static_cast<int>((bits << at) >> (64 - count));
    at += count;
    return value;
  };
  int objectType = take(5);
  if (objectType == 31) objectType = 32 + take(6);
  const int index = take(4);
  if (objectType < 0 || index < 0) return 0;
  if (index == 15) return std::max(take(24), 0);
  return index < static_cast<int>(std::size(kSampleRates)) ? kSampleRates[index] : 0;
}

std::int16_t toSample(float value) {
  return static_cast<std::int16_t>(std::lrint(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

long fdkaac_init() { return avcodec_find_decoder(AV_CODEC_ID_AAC) != nullptr ? 0 : 1; }

aac_eld_file* create_aac(unsigned char** conf, const unsigned int* confLength, int frameSize) {
  if (conf == nullptr || confLength == nullptr || conf[0] == nullptr || confLength[0] == 0 ||
      frameSize <= 0) {
    std::fprintf(stderr, "Unable to set configRaw\n");
    return nullptr;
  }
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_AAC);
  auto file = std::make_unique<aac_eld_file>();
  file->frameBytes = frameSize * 4;
  file->context = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
  file->packet = av_packet_alloc();
  file->frame = av_frame_alloc();
  if (file->context == nullptr || file->packet == nullptr || file->frame == nullptr) {
    std::printf("aacDecoder open faild!");
    return nullptr;
  }
  std::printf("conf_len = %d\n", static_cast<int>(confLength[0]));
  auto* extradata =
      static_cast<std::uint8_t*>(av_mallocz(confLength[0] + AV_INPUT_BUFFER_PADDING_SIZE));
  if (extradata == nullptr) return nullptr;
  std::memcpy(extradata, conf[0], confLength[0]);
  file->context->extradata = extradata;
  file->context->extradata_size = static_cast<int>(confLength[0]);
  file->context->sample_rate = configSampleRate(conf[0], confLength[0]);
  file->context->frame_size = frameSize;
  if (avcodec_open2(file->context, codec, nullptr) < 0) {
    std::fprintf(stderr, "Unable to set configRaw\n");
    return nullptr;
  }
  std::printf(
      "> stream info: channel = %d\tsample_rate = %d\tframe_size = %d\taot = %d\tbitrate = "
      "%d\n",
              file->context->ch_layout.nb_channels, file->context->sample_rate, frameSize,
              file->context->profile + 1, static_cast<int>(file->context->bit_rate));
  return file.release();
}

void aac_eld_decode_frame(aac_eld_file* file, const unsigned char* data, int length, void* out,
                          int* outLength) {
  if (outLength == nullptr) return;
  *outLength = 0;
  if (file == nullptr || data == nullptr || length <= 0 || out == nullptr) {
    std::fprintf(stderr, "Fill failed: %x\n", 0);
    return;
  }
  if (av_new_packet(file->packet, length) < 0) {
    std::fprintf(stderr, "Fill failed: %x\n", 0);
    return;
  }
  std::memcpy(file->packet->data, data, static_cast<std::size_t>(length));
  int result = avcodec_send_packet(file->context, file->packet);
  av_packet_unref(file->packet);
  if (result >= 0) result = avcodec_receive_frame(file->context, file->frame);
  if (result < 0) {
    std::fprintf(stderr, "aacDecoder_DecodeFrame : 0x%x -- inputsize: %d\n",
                 static_cast<unsigned int>(result), length);
    return;
  }
  const AVFrame* frame = file->frame;
  const int channels = frame->ch_layout.nb_channels;
  // Only what fits the caller's frame-sized buffer is written; a longer frame is dropped.
  if (frame->format != AV_SAMPLE_FMT_FLTP || channels < 1 ||
      static_cast<long long>(frame->nb_samples) * 4 > file->frameBytes) {
    std::fprintf(stderr, "aacDecoder_DecodeFrame : 0x%x -- inputsize: %d\n", 0u, length);
    av_frame_unref(file->frame);
    return;
  }
  auto* samples = static_cast<std::int16_t*>(out);
  std::memset(out, 0, static_cast<std::size_t>(file->frameBytes));
  const auto* left = reinterpret_cast<const float*>(frame->extended_data[0]);
  const auto* right = reinterpret_cast<const float*>(frame->extended_data[channels > 1 ? 1 : 0]);
  for (int i = 0; i < frame->nb_samples; ++i) {
    samples[2 * i] = toSample(left[i]);
    samples[2 * i + 1] = toSample(right[i]);
  }
  av_frame_unref(file->frame);
  *outLength = file->frameBytes;
}

void destroy_aac(aac_eld_file* file) { delete file; }

void aac_eld_set_info(aac_eld_file* /*file*/, char* /*info*/) {}
