#include "av/alac_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

#include <cstdint>
#include <cstring>
#include <memory>

#include "base/log_msg.h"

struct alac_file {
  int channels = 0;
  AVCodecContext* context = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;

  ~alac_file() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
  }
};

namespace {

constexpr int kSkippedBytes = 24;
constexpr int kConfigBytes = 24;
// FFmpeg takes the configuration as the payload of an "alac" atom: size, tag, version/flags.
constexpr int kAtomHeaderBytes = 12;

std::uint32_t readBigEndian32(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

}  // namespace

alac_file* alac_create(int sampleSize, int channels) {
  if (sampleSize != 16 || channels < 1 || channels > 2) return nullptr;
  auto file = std::make_unique<alac_file>();
  file->channels = channels;
  file->packet = av_packet_alloc();
  file->frame = av_frame_alloc();
  if (file->packet == nullptr || file->frame == nullptr) return nullptr;
  return file.release();
}

bool alac_set_info(alac_file* file, const unsigned char* block) {
  if (file == nullptr || block == nullptr) return false;
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_ALAC);
  if (codec == nullptr) return false;
  const unsigned char* config = block + kSkippedBytes;
  constexpr int kBitDepthAt = 5;
  constexpr int kChannelsAt = 9;
  if (config[kChannelsAt] != file->channels || config[kBitDepthAt] != 16) return false;

  avcodec_free_context(&file->context);
  file->context = avcodec_alloc_context3(codec);
  if (file->context == nullptr) return false;
  constexpr int kExtradataBytes = kAtomHeaderBytes + kConfigBytes;
  auto* extradata =
      static_cast<std::uint8_t*>(av_mallocz(kExtradataBytes + AV_INPUT_BUFFER_PADDING_SIZE));
  if (extradata == nullptr) return false;
  const unsigned char header[kAtomHeaderBytes] = {0, 0, 0, kExtradataBytes, 'a', 'l', 'a', 'c'};
  std::memcpy(extradata, header, kAtomHeaderBytes);
  std::memcpy(extradata + kAtomHeaderBytes, config, kConfigBytes);
  file->context->extradata = extradata;
  file->context->extradata_size = kExtradataBytes;
  file->context->sample_rate = static_cast<int>(readBigEndian32(config + 20));
  av_channel_layout_default(&file->context->ch_layout, file->channels);
  if (avcodec_open2(file->context, codec, nullptr) < 0) {
    avcodec_free_context(&file->context);
    return false;
  }
  return true;
}

void alac_decode_frame(alac_file* file, const unsigned char* in, int inLength, void* out,
                       int outCapacity, int* outLength) {
  if (outLength == nullptr) return;
  *outLength = 0;
  if (file == nullptr || file->context == nullptr || in == nullptr || inLength <= 0 ||
      out == nullptr || outCapacity <= 0) {
    return;
  }
  if (av_new_packet(file->packet, inLength) < 0) return;
  std::memcpy(file->packet->data, in, static_cast<std::size_t>(inLength));
  int result = avcodec_send_packet(file->context, file->packet);
  av_packet_unref(file->packet);
  if (result >= 0) result = avcodec_receive_frame(file->context, file->frame);
  if (result < 0) {
    LOG(WARNING) << "ALAC frame of " << inLength << " bytes did not decode: " << result;
    return;
  }
  const AVFrame* frame = file->frame;
  const int channels = frame->ch_layout.nb_channels;
  const long long bytes = static_cast<long long>(frame->nb_samples) * channels * 2;
  // What would not fit the caller's buffer is dropped whole, never written past it.
  if (frame->format != AV_SAMPLE_FMT_S16P || channels != file->channels || bytes > outCapacity) {
    LOG(WARNING) << "ALAC frame dropped: " << frame->nb_samples << " samples of format "
                 << frame->format << " do not fit " << outCapacity << " bytes";
    av_frame_unref(file->frame);
    return;
  }
  auto* samples = static_cast<std::int16_t*>(out);
  for (int i = 0; i < frame->nb_samples; ++i) {
    for (int c = 0; c < channels; ++c) {
      samples[i * channels + c] = reinterpret_cast<const std::int16_t*>(frame->extended_data[c])[i];
    }
  }
  av_frame_unref(file->frame);
  *outLength = static_cast<int>(bytes);
}

void alac_free(alac_file* file) { delete file; }
