#ifndef VIDORA_VIDORA_DECODER_H
#define VIDORA_VIDORA_DECODER_H

// The decoder family of libVidora_2: handles, records and callback
// types that cross the library boundary, and the functions of the handle, frame slots,
// diagnostics and push mode.
//
// Results: 0 success, 1 a positive answer (frame grabbed, stall information filled),
// 2 end of stream, -1 missing handle or argument or value out of range, -2 a needed
// object cannot be created or found, -3 the call does not fit the handle's mode; other
// negative values are FFmpeg error codes (AVERROR(...)).
//
// Pixel formats, sample formats and colour values carry the numbering of the FFmpeg the
// library is built against (FFmpeg 5.1 on Debian 12); use FFmpeg's symbolic names.

#include <stdint.h>

#include "vidora/vidora_export.h"

struct AVPacket;

typedef struct LM_Decoder LM_Decoder;
typedef struct LM_DecoderFrame LM_DecoderFrame;

// Records are packed to 4-byte alignment: a 64-bit field or a pointer may follow a
// 32-bit field directly.
#pragma pack(push, 4)

typedef struct LM_DecoderStreamParams {
  uint32_t mediaType;              // 0 video, 1 audio
  int32_t codecID;                 // 1 H.264, 2 HEVC, 3 AAC, other: FFmpeg codec id
  uint32_t hardwareDecodeEnabled;  // non-zero: try hardware decoding first
  uint32_t softwareFrames;         // non-zero: hardware frames copied to system memory
  int32_t audioSampleRate;
  int32_t audioChannels;
  uint64_t audioChannelLayout;     // channel bit mask, 0 for none
  int32_t audioFormat;             // FFmpeg sample format
  uint8_t nativeDevice[8];         // ignored
  int32_t gpuPriority;             // kept, not used
} LM_DecoderStreamParams;

typedef struct LM_DecoderOpenContext {
  int64_t durationMs;
} LM_DecoderOpenContext;

typedef void (*LM_DecoderOpenCallback)(int result, const char* message,
                                       LM_DecoderOpenContext* context, void* user);
typedef void (*LM_DecoderPacketCallback)(LM_Decoder* decoder, int mediaType,
                                         struct AVPacket* packet, void* user);
typedef void (*LM_DecoderInterruptCallback)(LM_Decoder* decoder, int code, char* text,
                                            void* user);

typedef struct LM_DecoderUrlParams {
  const char* url;
  const char* options;
  uint32_t hardwareDecodeEnabled;
  uint32_t softwareFrames;
  LM_DecoderOpenCallback openCallback;
  void* user;
  uint8_t nativeDevice[8];
  int32_t gpuPriority;
} LM_DecoderUrlParams;

typedef struct LM_DecoderFrameInfo {
  int32_t stream;          // 0 video, 1 audio
  int32_t format;          // pixel format (video) or sample format (audio)
  int32_t width;
  int32_t height;
  int32_t sampleRate;
  int32_t channels;
  int32_t samples;         // samples per channel
  int64_t timestamp;
  int32_t linesize[8];
  uint8_t* data[8];
  int32_t colorRange;
  int32_t colorPrimaries;
  int32_t colorTransfer;
  int32_t colorSpace;
  int32_t chromaLocation;
} LM_DecoderFrameInfo;

typedef struct LM_DecoderNativeFrameInfo {
  uint32_t size;      // set by the caller; below 32 the call fails
  int32_t kind;       // 0 system memory, 2 platform pixel buffer, -1 other hardware surface
  int32_t format;
  void* handle;       // platform pixel buffer, else null
  int32_t reserved[3];
} LM_DecoderNativeFrameInfo;

typedef struct LM_DecoderTimeoutInfo {
  uint32_t stage;
  int64_t stallMs;
  char stageName[48];
  int64_t stallCount;
} LM_DecoderTimeoutInfo;

typedef struct LM_DecoderErrorInfo {
  uint32_t stage;
  int32_t code;
  uint64_t count;
  char stageName[48];
  char text[128];
} LM_DecoderErrorInfo;

#pragma pack(pop)

// Offsets and sizes hosts build their own copies of these records from.
VIDORA_ASSERT_FIELD(LM_DecoderStreamParams, mediaType, 0);
VIDORA_ASSERT_FIELD(LM_DecoderStreamParams, codecID, 4);
VIDORA_ASSERT_FIELD(LM_DecoderStreamParams, hardwareDecodeEnabled, 8);
VIDORA_ASSERT_FIELD(LM_DecoderStreamParams, softwareFrames, 12);
VIDORA_ASSERT_FIELD(LM_DecoderStreamParams, audioSampleRate, 16);
VIDORA_ASSERT_FIELD(LM_DecoderStreamParams, audioChannels, 20);
VIDORA_ASSERT_FIELD(LM_DecoderStreamParams, audioChannelLayout, 24);
VIDORA_ASSERT_FIELD(LM_DecoderStreamParams, audioFormat, 32);
VIDORA_ASSERT_FIELD(LM_DecoderStreamParams, nativeDevice, 36);
VIDORA_ASSERT_FIELD(LM_DecoderStreamParams, gpuPriority, 44);
VIDORA_STATIC_ASSERT(sizeof(LM_DecoderStreamParams) == 48, "LM_DecoderStreamParams size");

VIDORA_STATIC_ASSERT(sizeof(LM_DecoderOpenContext) == 8, "LM_DecoderOpenContext size");

VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, stream, 0);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, format, 4);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, width, 8);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, height, 12);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, sampleRate, 16);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, channels, 20);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, samples, 24);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, timestamp, 28);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, linesize, 36);

VIDORA_ASSERT_FIELD(LM_DecoderTimeoutInfo, stage, 0);
VIDORA_ASSERT_FIELD(LM_DecoderTimeoutInfo, stallMs, 4);
VIDORA_ASSERT_FIELD(LM_DecoderTimeoutInfo, stageName, 12);
VIDORA_ASSERT_FIELD(LM_DecoderTimeoutInfo, stallCount, 60);
VIDORA_STATIC_ASSERT(sizeof(LM_DecoderTimeoutInfo) == 68, "LM_DecoderTimeoutInfo size");

VIDORA_ASSERT_FIELD(LM_DecoderErrorInfo, stage, 0);
VIDORA_ASSERT_FIELD(LM_DecoderErrorInfo, code, 4);
VIDORA_ASSERT_FIELD(LM_DecoderErrorInfo, count, 8);
VIDORA_ASSERT_FIELD(LM_DecoderErrorInfo, stageName, 16);
VIDORA_ASSERT_FIELD(LM_DecoderErrorInfo, text, 64);
VIDORA_STATIC_ASSERT(sizeof(LM_DecoderErrorInfo) == 192, "LM_DecoderErrorInfo size");

#ifdef VIDORA_LP64
VIDORA_ASSERT_FIELD(LM_DecoderUrlParams, url, 0);
VIDORA_ASSERT_FIELD(LM_DecoderUrlParams, options, 8);
VIDORA_ASSERT_FIELD(LM_DecoderUrlParams, hardwareDecodeEnabled, 16);
VIDORA_ASSERT_FIELD(LM_DecoderUrlParams, softwareFrames, 20);
VIDORA_ASSERT_FIELD(LM_DecoderUrlParams, openCallback, 24);
VIDORA_ASSERT_FIELD(LM_DecoderUrlParams, user, 32);
VIDORA_ASSERT_FIELD(LM_DecoderUrlParams, nativeDevice, 40);
VIDORA_ASSERT_FIELD(LM_DecoderUrlParams, gpuPriority, 48);
VIDORA_STATIC_ASSERT(sizeof(LM_DecoderUrlParams) == 52, "LM_DecoderUrlParams size");

VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, data, 68);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, colorRange, 132);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, colorPrimaries, 136);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, colorTransfer, 140);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, colorSpace, 144);
VIDORA_ASSERT_FIELD(LM_DecoderFrameInfo, chromaLocation, 148);
VIDORA_STATIC_ASSERT(sizeof(LM_DecoderFrameInfo) == 152, "LM_DecoderFrameInfo size");

VIDORA_ASSERT_FIELD(LM_DecoderNativeFrameInfo, size, 0);
VIDORA_ASSERT_FIELD(LM_DecoderNativeFrameInfo, kind, 4);
VIDORA_ASSERT_FIELD(LM_DecoderNativeFrameInfo, format, 8);
VIDORA_ASSERT_FIELD(LM_DecoderNativeFrameInfo, handle, 12);
VIDORA_ASSERT_FIELD(LM_DecoderNativeFrameInfo, reserved, 20);
VIDORA_STATIC_ASSERT(sizeof(LM_DecoderNativeFrameInfo) == 32, "LM_DecoderNativeFrameInfo size");
#endif

// Handle and frames. Decoder_Close and Decoder_Release never wait for frames
// the host still holds: such a frame stays valid until Decoder_FrameRelease, which then
// frees it (so a thread may close while it holds a frame).
VIDORA_EXPORT LM_Decoder* Decoder_Create(void);
VIDORA_EXPORT void Decoder_Release(LM_Decoder* decoder);
VIDORA_EXPORT void Decoder_Close(LM_Decoder* decoder);
VIDORA_EXPORT void Decoder_SetDevice(LM_Decoder* decoder, uint64_t device);
VIDORA_EXPORT int Decoder_TryGrabFrame(LM_Decoder* decoder, uint32_t stream,
                                       LM_DecoderFrame** frame, int64_t* timestamp);
VIDORA_EXPORT int Decoder_GetFrameInfo(LM_DecoderFrame* frame, LM_DecoderFrameInfo* info);
VIDORA_EXPORT int Decoder_GetNativeFrameInfo(LM_DecoderFrame* frame,
                                             LM_DecoderNativeFrameInfo* info);
VIDORA_EXPORT int Decoder_FrameLock(LM_DecoderFrame* frame);
VIDORA_EXPORT int Decoder_FrameUnlock(LM_DecoderFrame* frame);
VIDORA_EXPORT void Decoder_FrameRelease(LM_DecoderFrame** frame);
VIDORA_EXPORT int Decoder_SwitchSoftwareFrames(LM_Decoder* decoder);

// Stall and error bookkeeping.
VIDORA_EXPORT int Decoder_SetTimeoutThresholdMs(LM_Decoder* decoder, int64_t ms);
VIDORA_EXPORT int Decoder_GetTimeout(LM_Decoder* decoder, LM_DecoderTimeoutInfo* info);
VIDORA_EXPORT int Decoder_GetErrorTable(LM_Decoder* decoder, LM_DecoderErrorInfo* entries,
                                        int32_t capacity);
VIDORA_EXPORT int32_t Decoder_GetLastError(LM_Decoder* decoder);
VIDORA_EXPORT int Decoder_TestTimeout(LM_Decoder* decoder, uint32_t stage, int64_t ms);
VIDORA_EXPORT int Decoder_TestDecodeError(LM_Decoder* decoder, uint32_t stage, int32_t code,
                                          int32_t count);

// Push mode.
//
// The feeder queue holds at most 4096 packets or 64 MiB: a push that finds it full is
// refused with AVERROR(EAGAIN) and queues nothing (a stream chunk is checked when it
// arrives and then queued whole). Decoder_SendEndOfStream gives out the access unit the
// parser still holds, then the feeder drains every frame the codec holds, waiting for the
// host to free frame records rather than dropping them; once the slot's queue is empty a
// grab answers 2. Pushes after an end of stream are refused with -3 until Decoder_Flush,
// which empties the queue, flushes the codec and accepts pushes again.
VIDORA_EXPORT int Decoder_OpenStream(LM_Decoder* decoder, const LM_DecoderStreamParams* params);
VIDORA_EXPORT int Decoder_SendPacket(LM_Decoder* decoder, const void* data, int32_t size);
VIDORA_EXPORT int Decoder_SendStream(LM_Decoder* decoder, const char* data, int32_t size);
VIDORA_EXPORT int Decoder_SendEndOfStream(LM_Decoder* decoder);
VIDORA_EXPORT void Decoder_Flush(LM_Decoder* decoder);
VIDORA_EXPORT int64_t Decoder_GetCacheSize(LM_Decoder* decoder);
VIDORA_EXPORT int64_t Decoder_GetCacheCount(LM_Decoder* decoder);

#endif  // VIDORA_VIDORA_DECODER_H
