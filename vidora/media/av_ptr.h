#ifndef VIDORA_MEDIA_AV_PTR_H
#define VIDORA_MEDIA_AV_PTR_H

// Owning pointers for FFmpeg objects: each frees its object with FFmpeg's own release
// function, so no path has to remember it.

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/buffer.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace vidora::media {

// Frees through a release function that takes the pointer's address (and clears it).
template <auto Release>
struct ReleaseByAddress {
  template <typename Object>
  void operator()(Object* object) const {
    Release(&object);
  }
};

// Frees through a release function that takes the pointer.
template <auto Release>
struct ReleaseByValue {
  template <typename Object>
  void operator()(Object* object) const {
    Release(object);
  }
};

using PacketPtr = std::unique_ptr<AVPacket, ReleaseByAddress<&av_packet_free>>;
using FramePtr = std::unique_ptr<AVFrame, ReleaseByAddress<&av_frame_free>>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, ReleaseByAddress<&avcodec_free_context>>;
using CodecParametersPtr =
    std::unique_ptr<AVCodecParameters, ReleaseByAddress<&avcodec_parameters_free>>;
using ParserPtr = std::unique_ptr<AVCodecParserContext, ReleaseByValue<&av_parser_close>>;
// An input opened with avformat_open_input; a context that never opened is freed the same
// way (avformat_close_input accepts both).
using InputContextPtr = std::unique_ptr<AVFormatContext, ReleaseByAddress<&avformat_close_input>>;
using BufferRefPtr = std::unique_ptr<AVBufferRef, ReleaseByAddress<&av_buffer_unref>>;
using DictionaryPtr = std::unique_ptr<AVDictionary, ReleaseByAddress<&av_dict_free>>;
using SwsContextPtr = std::unique_ptr<SwsContext, ReleaseByValue<&sws_freeContext>>;
using SwrContextPtr = std::unique_ptr<SwrContext, ReleaseByAddress<&swr_free>>;

// avformat_open_input on an owned context (null: FFmpeg allocates one). On failure FFmpeg
// frees the context, and the pointer is left empty.
inline int OpenInput(InputContextPtr& context, const char* url, const AVInputFormat* format,
                     AVDictionary** options) {
  AVFormatContext* raw = context.release();
  const int result = avformat_open_input(&raw, url, format, options);
  context.reset(raw);
  return result;
}

// Allocation that logs nothing and may fail: an empty pointer then.
inline PacketPtr MakePacket() { return PacketPtr(av_packet_alloc()); }
inline FramePtr MakeFrame() { return FramePtr(av_frame_alloc()); }

}  // namespace vidora::media

#endif  // VIDORA_MEDIA_AV_PTR_H
