// Record layouts and constants of the exported interface, read through the public headers
// as a host reads them: every offset and size a host's own copy of a record must match, the
// packing, what a C compiler makes of the same headers, and the constants a host hard-codes.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "c_layout.h"
#include "vidora/sc_sync.h"
#include "vidora/sc_thread.h"
#include "vidora/sc_utility.h"
#include "vidora/stream_capture_engine.h"
#include "vidora/vidora_audio.h"
#include "vidora/vidora_decoder.h"
#include "vidora/xmemory_texture.h"
#include "vidora/xrenderer.h"

namespace {

struct LayoutCase {
  const char* name;  // "Record" for its size, "Record.field" for an offset
  size_t actual;
  size_t expected;
};

#define SIZE_CASE(record, size) LayoutCase{#record, sizeof(record), size}
#define FIELD_CASE(record, field, offset) LayoutCase{#record "." #field, offsetof(record, field), offset}

const LayoutCase kLayouts[] = {
    // Decoder records: packed to 4 bytes, 64-bit fields and pointers follow 32-bit ones.
    SIZE_CASE(LM_DecoderStreamParams, 48),
    FIELD_CASE(LM_DecoderStreamParams, mediaType, 0),
    FIELD_CASE(LM_DecoderStreamParams, codecID, 4),
    FIELD_CASE(LM_DecoderStreamParams, hardwareDecodeEnabled, 8),
    FIELD_CASE(LM_DecoderStreamParams, softwareFrames, 12),
    FIELD_CASE(LM_DecoderStreamParams, audioSampleRate, 16),
    FIELD_CASE(LM_DecoderStreamParams, audioChannels, 20),
    FIELD_CASE(LM_DecoderStreamParams, audioChannelLayout, 24),
    FIELD_CASE(LM_DecoderStreamParams, audioFormat, 32),
    FIELD_CASE(LM_DecoderStreamParams, nativeDevice, 36),
    FIELD_CASE(LM_DecoderStreamParams, gpuPriority, 44),
    SIZE_CASE(LM_DecoderUrlParams, 52),
    FIELD_CASE(LM_DecoderUrlParams, url, 0),
    FIELD_CASE(LM_DecoderUrlParams, options, 8),
    FIELD_CASE(LM_DecoderUrlParams, hardwareDecodeEnabled, 16),
    FIELD_CASE(LM_DecoderUrlParams, softwareFrames, 20),
    FIELD_CASE(LM_DecoderUrlParams, openCallback, 24),
    FIELD_CASE(LM_DecoderUrlParams, user, 32),
    FIELD_CASE(LM_DecoderUrlParams, nativeDevice, 40),
    FIELD_CASE(LM_DecoderUrlParams, gpuPriority, 48),
    SIZE_CASE(LM_DecoderFrameInfo, 152),
    FIELD_CASE(LM_DecoderFrameInfo, stream, 0),
    FIELD_CASE(LM_DecoderFrameInfo, format, 4),
    FIELD_CASE(LM_DecoderFrameInfo, width, 8),
    FIELD_CASE(LM_DecoderFrameInfo, height, 12),
    FIELD_CASE(LM_DecoderFrameInfo, sampleRate, 16),
    FIELD_CASE(LM_DecoderFrameInfo, channels, 20),
    FIELD_CASE(LM_DecoderFrameInfo, samples, 24),
    FIELD_CASE(LM_DecoderFrameInfo, timestamp, 28),
    FIELD_CASE(LM_DecoderFrameInfo, linesize, 36),
    FIELD_CASE(LM_DecoderFrameInfo, data, 68),
    FIELD_CASE(LM_DecoderFrameInfo, colorRange, 132),
    FIELD_CASE(LM_DecoderFrameInfo, colorPrimaries, 136),
    FIELD_CASE(LM_DecoderFrameInfo, colorTransfer, 140),
    FIELD_CASE(LM_DecoderFrameInfo, colorSpace, 144),
    FIELD_CASE(LM_DecoderFrameInfo, chromaLocation, 148),
    SIZE_CASE(LM_DecoderNativeFrameInfo, 32),
    FIELD_CASE(LM_DecoderNativeFrameInfo, size, 0),
    FIELD_CASE(LM_DecoderNativeFrameInfo, kind, 4),
    FIELD_CASE(LM_DecoderNativeFrameInfo, format, 8),
    FIELD_CASE(LM_DecoderNativeFrameInfo, handle, 12),
    FIELD_CASE(LM_DecoderNativeFrameInfo, reserved, 20),
    SIZE_CASE(LM_DecoderOpenContext, 8),
    SIZE_CASE(LM_DecoderTimeoutInfo, 68),
    FIELD_CASE(LM_DecoderTimeoutInfo, stage, 0),
    FIELD_CASE(LM_DecoderTimeoutInfo, stallMs, 4),
    FIELD_CASE(LM_DecoderTimeoutInfo, stageName, 12),
    FIELD_CASE(LM_DecoderTimeoutInfo, stallCount, 60),
    SIZE_CASE(LM_DecoderErrorInfo, 192),
    FIELD_CASE(LM_DecoderErrorInfo, stage, 0),
    FIELD_CASE(LM_DecoderErrorInfo, code, 4),
    FIELD_CASE(LM_DecoderErrorInfo, count, 8),
    FIELD_CASE(LM_DecoderErrorInfo, stageName, 16),
    FIELD_CASE(LM_DecoderErrorInfo, text, 64),

    // Audio description and resampler results.
    SIZE_CASE(LM_AudioParams, 20),
    FIELD_CASE(LM_AudioParams, sample_rate, 0),
    FIELD_CASE(LM_AudioParams, channels, 4),
    FIELD_CASE(LM_AudioParams, channel_layout, 8),
    FIELD_CASE(LM_AudioParams, sample_format, 16),
    SIZE_CASE(ResamplerOutput, 72),
    FIELD_CASE(ResamplerOutput, bytes, 0),
    FIELD_CASE(ResamplerOutput, samples, 4),
    FIELD_CASE(ResamplerOutput, planes, 8),
    SIZE_CASE(TempoOutput, 12),
    FIELD_CASE(TempoOutput, bytes, 0),
    FIELD_CASE(TempoOutput, data, 4),

    // Utility and job records.
    SIZE_CASE(SCLogRecord, 28),
    FIELD_CASE(SCLogRecord, ready, 0),
    FIELD_CASE(SCLogRecord, done, 8),
    FIELD_CASE(SCLogRecord, text, 16),
    FIELD_CASE(SCLogRecord, level, 24),
    SIZE_CASE(SCJob, 16),
    FIELD_CASE(SCJob, function, 0),
    FIELD_CASE(SCJob, argument, 8),

    // Capture engine records.
    SIZE_CASE(SCConfiguration, 72),
    FIELD_CASE(SCConfiguration, videoDisabled, 0),
    FIELD_CASE(SCConfiguration, audioDisabled, 4),
    FIELD_CASE(SCConfiguration, subtitleDisabled, 8),
    FIELD_CASE(SCConfiguration, defaultVideoStream, 12),
    FIELD_CASE(SCConfiguration, defaultAudioStream, 16),
    FIELD_CASE(SCConfiguration, defaultSubtitleStream, 20),
    FIELD_CASE(SCConfiguration, hardwareDecode, 24),
    FIELD_CASE(SCConfiguration, hardwareDevice, 28),
    FIELD_CASE(SCConfiguration, softwareOutput, 32),
    FIELD_CASE(SCConfiguration, outputFormat, 36),
    FIELD_CASE(SCConfiguration, inputKind, 40),
    FIELD_CASE(SCConfiguration, captureWidth, 44),
    FIELD_CASE(SCConfiguration, captureHeight, 48),
    FIELD_CASE(SCConfiguration, captureFrameRate, 52),
    FIELD_CASE(SCConfiguration, nativeDevice, 56),
    FIELD_CASE(SCConfiguration, highBitDepthOutput, 64),
    SIZE_CASE(SCFrame, 212),
    FIELD_CASE(SCFrame, mediaType, 0),
    FIELD_CASE(SCFrame, endOfStream, 4),
    FIELD_CASE(SCFrame, width, 8),
    FIELD_CASE(SCFrame, height, 12),
    FIELD_CASE(SCFrame, displayWidth, 16),
    FIELD_CASE(SCFrame, displayHeight, 20),
    FIELD_CASE(SCFrame, rotation, 24),
    FIELD_CASE(SCFrame, format, 32),
    FIELD_CASE(SCFrame, colorRange, 36),
    FIELD_CASE(SCFrame, colorSpace, 40),
    FIELD_CASE(SCFrame, pts, 44),
    FIELD_CASE(SCFrame, ptsMs, 52),
    FIELD_CASE(SCFrame, linesize, 60),
    FIELD_CASE(SCFrame, data, 92),
    FIELD_CASE(SCFrame, frameDurationMs, 156),
    FIELD_CASE(SCFrame, nbSamples, 164),
    FIELD_CASE(SCFrame, sampleRate, 168),
    FIELD_CASE(SCFrame, frame, 172),
    FIELD_CASE(SCFrame, subtitle, 180),
    FIELD_CASE(SCFrame, reserved, 188),
    FIELD_CASE(SCFrame, node, 192),
    FIELD_CASE(SCFrame, storageKind, 200),
    FIELD_CASE(SCFrame, hwDeviceContext, 204),
    SIZE_CASE(SCMediaInfo, 28),
    FIELD_CASE(SCMediaInfo, formatName, 0),
    FIELD_CASE(SCMediaInfo, durationMs, 8),
    FIELD_CASE(SCMediaInfo, bitRateKbps, 16),
    FIELD_CASE(SCMediaInfo, text, 20),
    SIZE_CASE(OpenCallbackContext, 40),
    FIELD_CASE(OpenCallbackContext, durationMs, 0),
    FIELD_CASE(OpenCallbackContext, video, 8),
    FIELD_CASE(OpenCallbackContext, audio, 16),
    FIELD_CASE(OpenCallbackContext, subtitle, 24),
    FIELD_CASE(OpenCallbackContext, realTime, 32),
    FIELD_CASE(OpenCallbackContext, seekable, 36),
    SIZE_CASE(VideoStreamParams, 20),
    FIELD_CASE(VideoStreamParams, frameRate, 12),
    FIELD_CASE(VideoStreamParams, maxFrameDuration, 16),
    SIZE_CASE(AudioStreamParams, 24),
    FIELD_CASE(AudioStreamParams, channelMask, 8),
    FIELD_CASE(AudioStreamParams, sampleFormat, 16),
    SIZE_CASE(SubtitleStreamParams, 4),
    SIZE_CASE(SCOption, 272),
    FIELD_CASE(SCOption, name, 0),
    FIELD_CASE(SCOption, type, 8),
    FIELD_CASE(SCOption, value, 12),

    // Renderer and memory textures.
    SIZE_CASE(XVertex, 48),
    FIELD_CASE(XVertex, position, 0),
    FIELD_CASE(XVertex, reverse, 16),
    FIELD_CASE(XVertex, texcoord, 32),
    SIZE_CASE(Mesh, 40),
    FIELD_CASE(Mesh, indexCount, 0),
    FIELD_CASE(Mesh, indices, 8),
    FIELD_CASE(Mesh, vertexCount, 16),
    FIELD_CASE(Mesh, vertices, 24),
    FIELD_CASE(Mesh, triangleCount, 32),
    SIZE_CASE(XMemoryTexture, 32),
    FIELD_CASE(XMemoryTexture, width, 0),
    FIELD_CASE(XMemoryTexture, height, 4),
    FIELD_CASE(XMemoryTexture, bytesPerPixel, 8),
    FIELD_CASE(XMemoryTexture, stride, 12),
    FIELD_CASE(XMemoryTexture, pixels, 16),
    FIELD_CASE(XMemoryTexture, encoded, 24),
};

TEST(AbiLayout, OffsetsAndSizesAreTheOnesHostsBuildOn) {
  for (const LayoutCase& c : kLayouts) {
    EXPECT_EQ(c.actual, c.expected) << c.name;
  }
}

TEST(AbiLayout, CCompilerLaysTheRecordsOutAsCxxDoes) {
  std::map<std::string, size_t> cxx;
  for (const LayoutCase& c : kLayouts) cxx[c.name] = c.actual;
  int compared = 0;
  for (const VidoraLayoutRow* row = vidora_c_layout_rows(); row->name != nullptr; ++row) {
    const auto found = cxx.find(row->name);
    ASSERT_NE(found, cxx.end()) << row->name << " has no C++ row";
    EXPECT_EQ(row->value, found->second) << row->name;
    ++compared;
  }
  EXPECT_GT(compared, 30);
  EXPECT_EQ(static_cast<size_t>(vidora_c_enum_size()), sizeof(RenderPixelFormat));
}

// Records with 64-bit fields are packed to 4 bytes, so an array of them, or one embedded in
// a host's record, has no padding the host does not expect; the engine's frame record and
// media information are packed to 1.
TEST(AbiLayout, PackedRecordsHaveTheirAlignment) {
  struct Case {
    const char* name;
    size_t alignment;
    size_t expected;
  };
  const Case cases[] = {
      {"LM_DecoderStreamParams", alignof(LM_DecoderStreamParams), 4},
      {"LM_DecoderUrlParams", alignof(LM_DecoderUrlParams), 4},
      {"LM_DecoderFrameInfo", alignof(LM_DecoderFrameInfo), 4},
      {"LM_DecoderNativeFrameInfo", alignof(LM_DecoderNativeFrameInfo), 4},
      {"LM_DecoderOpenContext", alignof(LM_DecoderOpenContext), 4},
      {"LM_DecoderTimeoutInfo", alignof(LM_DecoderTimeoutInfo), 4},
      {"LM_DecoderErrorInfo", alignof(LM_DecoderErrorInfo), 4},
      {"LM_AudioParams", alignof(LM_AudioParams), 4},
      {"ResamplerOutput", alignof(ResamplerOutput), 4},
      {"TempoOutput", alignof(TempoOutput), 4},
      {"SCLogRecord", alignof(SCLogRecord), 4},
      {"SCFrame", alignof(SCFrame), 1},
      {"SCMediaInfo", alignof(SCMediaInfo), 1},
      {"SCConfiguration", alignof(SCConfiguration), 8},
  };
  for (const Case& c : cases) EXPECT_EQ(c.alignment, c.expected) << c.name;
}

TEST(AbiConstants, ValuesHostsHardCode) {
  struct Case {
    const char* name;
    long long actual;
    long long expected;
  };
  const Case cases[] = {
      {"SC_INPUT_URL", SC_INPUT_URL, 0},
      {"SC_INPUT_URL_WITH_OPTIONS", SC_INPUT_URL_WITH_OPTIONS, 1},
      {"SC_INPUT_CAPTURE_DEVICE", SC_INPUT_CAPTURE_DEVICE, 2},
      {"SC_INPUT_PUSHED", SC_INPUT_PUSHED, 5},
      {"SC_OPTION_FLAG", SC_OPTION_FLAG, 1},
      {"SC_OPTION_VALUE", SC_OPTION_VALUE, 2},
      {"SC_OPTION_END", SC_OPTION_END, 65535},
      {"XRENDERER_RECT_LEFT", XRENDERER_RECT_LEFT, 1},
      {"XRENDERER_RECT_RIGHT", XRENDERER_RECT_RIGHT, 4},
      {"XRENDERER_RECT_TOP", XRENDERER_RECT_TOP, 8},
      {"XRENDERER_RECT_BOTTOM", XRENDERER_RECT_BOTTOM, 32},
      {"XMEMORY_TEXTURE_ENCODING_JPEG", XMEMORY_TEXTURE_ENCODING_JPEG, 1},
      {"XMEMORY_TEXTURE_ENCODING_PNG", XMEMORY_TEXTURE_ENCODING_PNG, 2},
      {"RENDER_PIXEL_FORMAT_ALPHA8", RENDER_PIXEL_FORMAT_ALPHA8, 65530},
      {"RENDER_PIXEL_FORMAT_GRAPHICS_TEXTURE", RENDER_PIXEL_FORMAT_GRAPHICS_TEXTURE, 65535},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// The renderer's pixel formats are the numbers decoded frames carry, so a host can hand a
// frame's format straight to XTextureEx_Update.
TEST(AbiConstants, RendererPixelFormatsAreTheDecoderNumbers) {
  struct Case {
    const char* name;
    int renderer;
    int ffmpeg;
  };
  const Case cases[] = {
      {"YUV420P", RENDER_PIXEL_FORMAT_YUV420P, AV_PIX_FMT_YUV420P},
      {"YUYV422", RENDER_PIXEL_FORMAT_YUYV422, AV_PIX_FMT_YUYV422},
      {"RGB24", RENDER_PIXEL_FORMAT_RGB24, AV_PIX_FMT_RGB24},
      {"BGR24", RENDER_PIXEL_FORMAT_BGR24, AV_PIX_FMT_BGR24},
      {"YUV422P", RENDER_PIXEL_FORMAT_YUV422P, AV_PIX_FMT_YUV422P},
      {"YUV444P", RENDER_PIXEL_FORMAT_YUV444P, AV_PIX_FMT_YUV444P},
      {"GRAY8", RENDER_PIXEL_FORMAT_GRAY8, AV_PIX_FMT_GRAY8},
      {"YUVJ420P", RENDER_PIXEL_FORMAT_YUVJ420P, AV_PIX_FMT_YUVJ420P},
      {"YUVJ422P", RENDER_PIXEL_FORMAT_YUVJ422P, AV_PIX_FMT_YUVJ422P},
      {"YUVJ444P", RENDER_PIXEL_FORMAT_YUVJ444P, AV_PIX_FMT_YUVJ444P},
      {"UYVY422", RENDER_PIXEL_FORMAT_UYVY422, AV_PIX_FMT_UYVY422},
      {"NV12", RENDER_PIXEL_FORMAT_NV12, AV_PIX_FMT_NV12},
      {"NV21", RENDER_PIXEL_FORMAT_NV21, AV_PIX_FMT_NV21},
      {"ARGB32", RENDER_PIXEL_FORMAT_ARGB32, AV_PIX_FMT_ARGB},
      {"RGBA32", RENDER_PIXEL_FORMAT_RGBA32, AV_PIX_FMT_RGBA},
      {"ABGR32", RENDER_PIXEL_FORMAT_ABGR32, AV_PIX_FMT_ABGR},
      {"BGRA32", RENDER_PIXEL_FORMAT_BGRA32, AV_PIX_FMT_BGRA},
      {"HW_VIDEOTOOLBOX", RENDER_PIXEL_FORMAT_HW_VIDEOTOOLBOX, AV_PIX_FMT_VIDEOTOOLBOX},
  };
  for (const Case& c : cases) EXPECT_EQ(c.renderer, c.ffmpeg) << c.name;
}

// The capture engine's pixel-format table answers in the same numbering, row by row.
TEST(AbiConstants, PixelFormatTableRowsUseTheDecoderNumbers) {
  struct Case {
    int index;
    int format;
    const char* name;
  };
  const Case cases[] = {
      {0, -1, "AUTO"},
      {1, AV_PIX_FMT_YUV420P, "YUV420P"},
      {10, AV_PIX_FMT_NV12, "NV12"},
      {17, AV_PIX_FMT_BGRA, "BGRA32"},
      {18, AV_PIX_FMT_DXVA2_VLD, "HW_DXVA2"},
      {19, AV_PIX_FMT_CUDA, "HW_CUDA"},
      {20, AV_PIX_FMT_VIDEOTOOLBOX, "HW_VIDEOTOOLBOX"},
      {21, AV_PIX_FMT_MEDIACODEC, "HW_MEDIACODEC"},
      {22, AV_PIX_FMT_D3D11, "HW_D3D11"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Index2Format(c.index), c.format) << c.name;
    EXPECT_EQ(Format2Index(c.format), c.index) << c.name;
    ASSERT_NE(Index2FormatStr(static_cast<uint32_t>(c.index)), nullptr) << c.name;
    EXPECT_STREQ(Index2FormatStr(static_cast<uint32_t>(c.index)), c.name);
    EXPECT_STREQ(Format2Str(c.format), c.name);
  }
  EXPECT_EQ(Index2Format(23), -2);
  EXPECT_EQ(Index2Format(-1), -2);
  EXPECT_EQ(Index2FormatStr(23), nullptr);
}

}  // namespace
