#include "alac_frames.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

#include <cmath>
#include <memory>
#include <numbers>

namespace receiver_test {

std::vector<std::int16_t> stereoTone(int frequency, int samples, int amplitude) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(samples) * 2);
  for (int i = 0; i < samples; ++i) {
    const double phase = 2.0 * std::numbers::pi * frequency * i / 44100.0;
    const auto value = static_cast<std::int16_t>(std::lround(amplitude * std::sin(phase)));
    out[2 * static_cast<std::size_t>(i)] = value;
    out[2 * static_cast<std::size_t>(i) + 1] = value;
  }
  return out;
}

QByteArray encodeAlacFrame(const std::int16_t* samples, int samplesPerChannel) {
  // The encoder takes one shorter frame as the last of a stream, so each frame gets its own.
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_ALAC);
  if (codec == nullptr) return {};
  std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> context(
      avcodec_alloc_context3(codec), [](AVCodecContext* c) { avcodec_free_context(&c); });
  std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(),
                                                      [](AVFrame* f) { av_frame_free(&f); });
  std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(),
                                                         [](AVPacket* p) { av_packet_free(&p); });
  if (!context || !frame || !packet) return {};
  context->sample_rate = 44100;
  context->sample_fmt = AV_SAMPLE_FMT_S16P;
  av_channel_layout_default(&context->ch_layout, 2);
  if (avcodec_open2(context.get(), codec, nullptr) < 0) return {};
  frame->nb_samples = samplesPerChannel;
  frame->format = AV_SAMPLE_FMT_S16P;
  frame->sample_rate = 44100;
  av_channel_layout_default(&frame->ch_layout, 2);
  if (av_frame_get_buffer(frame.get(), 0) < 0) return {};
  for (int i = 0; i < samplesPerChannel; ++i) {
    for (int c = 0; c < 2; ++c) {
      reinterpret_cast<std::int16_t*>(frame->data[c])[i] = samples[2 * i + c];
    }
  }
  if (avcodec_send_frame(context.get(), frame.get()) < 0) return {};
  avcodec_send_frame(context.get(), nullptr);
  if (avcodec_receive_packet(context.get(), packet.get()) < 0) return {};
  return QByteArray(reinterpret_cast<const char*>(packet->data), packet->size);
}

}  // namespace receiver_test
