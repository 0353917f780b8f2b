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
}

struct SwsContext;
struct SwrContext;

namespace vidora::media {

struct PacketDeleter {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameDeleter {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct CodecContextDeleter {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct CodecParametersDeleter {
  void operator()(AVCodecParameters* parameters) const { avcodec_parameters_free(&parameters); }
};
struct ParserDeleter {
  void operator()(AVCodecParserContext* parser) const { av_parser_close(parser); }
};
// An input opened with avformat_open_input; a context that never opened is freed the same
// way (avformat_close_input accepts both).
struct InputContextDeleter {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct BufferRefDeleter {
  void operator()(AVBufferRef* reference) const { av_buffer_unref(&reference); }
};
struct DictionaryDeleter {
  void operator()(AVDictionary* dictionary) const { av_dict_free(&dictionary); }
};
struct SwsContextDeleter {
  void operator()(SwsContext* context) const;
};
struct SwrContextDeleter {
  void operator()(SwrContext* context) const;
};

using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using CodecParametersPtr = std::unique_ptr<AVCodecParameters, CodecParametersDeleter>;
using ParserPtr = std::unique_ptr<AVCodecParserContext, ParserDeleter>;
using InputContextPtr = std::unique_ptr<AVFormatContext, InputContextDeleter>;
using BufferRefPtr = std::unique_ptr<AVBufferRef, BufferRefDeleter>;
using DictionaryPtr = std::unique_ptr<AVDictionary, DictionaryDeleter>;
using SwsContextPtr = std::unique_ptr<SwsContext, SwsContextDeleter>;
using SwrContextPtr = std::unique_ptr<SwrContext, SwrContextDeleter>;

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
