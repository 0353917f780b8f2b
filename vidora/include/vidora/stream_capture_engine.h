#ifndef VIDORA_STREAM_CAPTURE_ENGINE_H
#define VIDORA_STREAM_CAPTURE_ENGINE_H

// Records and helpers of the stream capture engine that cross the library boundary.
// Pixel formats, sample formats and device types use FFmpeg's own enumerations.

#include <stddef.h>
#include <stdint.h>

#include "vidora/vidora_export.h"

#ifdef __cplusplus
extern "C" {
#endif

// Open configuration; the engine copies it when a session opens.
typedef struct SCConfiguration {
  int32_t videoDisabled;
  int32_t audioDisabled;
  int32_t subtitleDisabled;
  int32_t defaultVideoStream;
  int32_t defaultAudioStream;
  int32_t defaultSubtitleStream;
  int32_t hardwareDecode;
  int32_t hardwareDevice;
  int32_t softwareOutput;
  int32_t outputFormat;
  int32_t inputKind;
  int32_t captureWidth;
  int32_t captureHeight;
  float captureFrameRate;
  void* nativeDevice;
  int32_t highBitDepthOutput;
} SCConfiguration;

VIDORA_ASSERT_FIELD(SCConfiguration, videoDisabled, 0);
VIDORA_ASSERT_FIELD(SCConfiguration, hardwareDecode, 24);
VIDORA_ASSERT_FIELD(SCConfiguration, outputFormat, 36);
VIDORA_ASSERT_FIELD(SCConfiguration, inputKind, 40);
VIDORA_ASSERT_FIELD(SCConfiguration, captureFrameRate, 52);
#ifdef VIDORA_LP64
// Natural alignment: the pointer starts on the next 8-byte boundary.
VIDORA_ASSERT_FIELD(SCConfiguration, nativeDevice, 56);
VIDORA_ASSERT_FIELD(SCConfiguration, highBitDepthOutput, 64);
VIDORA_STATIC_ASSERT(sizeof(SCConfiguration) == 72, "SCConfiguration size");
#endif

// Input kinds of SCConfiguration.inputKind.
enum {
  SC_INPUT_URL = 0,
  SC_INPUT_URL_WITH_OPTIONS = 1,
  SC_INPUT_CAPTURE_DEVICE = 2,
  SC_INPUT_PUSHED = 5
};

#pragma pack(push, 1)
// Frame record handed out by the engine; packed, as hosts read it by offset.
typedef struct SCFrame {
  int32_t mediaType;
  int32_t endOfStream;
  int32_t width;
  int32_t height;
  int32_t displayWidth;
  int32_t displayHeight;
  double rotation;
  int32_t format;
  int32_t colorRange;
  int32_t colorSpace;
  int64_t pts;
  int64_t ptsMs;
  int32_t linesize[8];
  uint8_t* data[8];
  double frameDurationMs;
  int32_t nbSamples;
  int32_t sampleRate;
  void* frame;
  void* subtitle;
  int32_t reserved;
  void* node;
  int32_t storageKind;
  void* hwDeviceContext;
} SCFrame;

// Media information of an opened input.
typedef struct SCMediaInfo {
  const char* formatName;
  int64_t durationMs;
  int32_t bitRateKbps;
  const char* text;
} SCMediaInfo;
#pragma pack(pop)

VIDORA_ASSERT_FIELD(SCFrame, mediaType, 0);
VIDORA_ASSERT_FIELD(SCFrame, endOfStream, 4);
VIDORA_ASSERT_FIELD(SCFrame, width, 8);
VIDORA_ASSERT_FIELD(SCFrame, height, 12);
VIDORA_ASSERT_FIELD(SCFrame, displayWidth, 16);
VIDORA_ASSERT_FIELD(SCFrame, displayHeight, 20);
VIDORA_ASSERT_FIELD(SCFrame, rotation, 24);
VIDORA_ASSERT_FIELD(SCFrame, format, 32);
VIDORA_ASSERT_FIELD(SCFrame, colorRange, 36);
VIDORA_ASSERT_FIELD(SCFrame, colorSpace, 40);
VIDORA_ASSERT_FIELD(SCFrame, pts, 44);
VIDORA_ASSERT_FIELD(SCFrame, ptsMs, 52);
VIDORA_ASSERT_FIELD(SCFrame, linesize, 60);
#ifdef VIDORA_LP64
VIDORA_ASSERT_FIELD(SCFrame, data, 92);
VIDORA_ASSERT_FIELD(SCFrame, frameDurationMs, 156);
VIDORA_ASSERT_FIELD(SCFrame, nbSamples, 164);
VIDORA_ASSERT_FIELD(SCFrame, sampleRate, 168);
VIDORA_ASSERT_FIELD(SCFrame, frame, 172);
VIDORA_ASSERT_FIELD(SCFrame, subtitle, 180);
VIDORA_ASSERT_FIELD(SCFrame, reserved, 188);
VIDORA_ASSERT_FIELD(SCFrame, node, 192);
VIDORA_ASSERT_FIELD(SCFrame, storageKind, 200);
VIDORA_ASSERT_FIELD(SCFrame, hwDeviceContext, 204);
VIDORA_STATIC_ASSERT(sizeof(SCFrame) == 212, "SCFrame size");

VIDORA_ASSERT_FIELD(SCMediaInfo, formatName, 0);
VIDORA_ASSERT_FIELD(SCMediaInfo, durationMs, 8);
VIDORA_ASSERT_FIELD(SCMediaInfo, bitRateKbps, 16);
VIDORA_ASSERT_FIELD(SCMediaInfo, text, 20);
VIDORA_STATIC_ASSERT(sizeof(SCMediaInfo) == 28, "SCMediaInfo size");
#endif

typedef struct VideoStreamParams {
  int32_t pixelFormat;
  int32_t width;
  int32_t height;
  float frameRate;
  int32_t maxFrameDuration;
} VideoStreamParams;

typedef struct AudioStreamParams {
  int32_t sampleRate;
  int32_t channels;
  int64_t channelMask;
  int32_t sampleFormat;
} AudioStreamParams;

typedef struct SubtitleStreamParams {
  int32_t reserved;
} SubtitleStreamParams;

// Handed to the open callback on success.
typedef struct OpenCallbackContext {
  int64_t durationMs;
  VideoStreamParams* video;
  AudioStreamParams* audio;
  SubtitleStreamParams* subtitle;
  int32_t realTime;
  int32_t seekable;
} OpenCallbackContext;

VIDORA_STATIC_ASSERT(sizeof(VideoStreamParams) == 20, "VideoStreamParams size");
VIDORA_ASSERT_FIELD(AudioStreamParams, channelMask, 8);
VIDORA_ASSERT_FIELD(AudioStreamParams, sampleFormat, 16);
VIDORA_STATIC_ASSERT(sizeof(AudioStreamParams) == 24, "AudioStreamParams size");
#ifdef VIDORA_LP64
VIDORA_ASSERT_FIELD(OpenCallbackContext, durationMs, 0);
VIDORA_ASSERT_FIELD(OpenCallbackContext, video, 8);
VIDORA_ASSERT_FIELD(OpenCallbackContext, audio, 16);
VIDORA_ASSERT_FIELD(OpenCallbackContext, subtitle, 24);
VIDORA_ASSERT_FIELD(OpenCallbackContext, realTime, 32);
VIDORA_ASSERT_FIELD(OpenCallbackContext, seekable, 36);
VIDORA_STATIC_ASSERT(sizeof(OpenCallbackContext) == 40, "OpenCallbackContext size");
#endif

// Subtitle bitmap turned into BGRA.
typedef struct SubtitleImage {
  uint8_t* data;
  int32_t linesize;
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t frameWidth;
  int32_t frameHeight;
} SubtitleImage;

// One recognised open option.
typedef struct SCOption {
  const char* name;
  int32_t type;
  char value[260];
} SCOption;

#ifdef VIDORA_LP64
VIDORA_ASSERT_FIELD(SCOption, type, 8);
VIDORA_ASSERT_FIELD(SCOption, value, 12);
VIDORA_STATIC_ASSERT(sizeof(SCOption) == 272, "SCOption size");
#endif

enum { SC_OPTION_FLAG = 1, SC_OPTION_VALUE = 2, SC_OPTION_END = 65535 };

typedef void (*SCOpenCallback)(int code, const char* message, OpenCallbackContext* context,
                               void* user);
typedef void (*SCInterruptCallback)(int code, char* text, void* user);
// Fills *deviceRef (an AVBufferRef*) with a device context of the given type; 0 on success.
typedef int (*SCHWDeviceCreateCallback)(void** deviceRef, int deviceType, void* user);
typedef void (*SCPacketCallback)(void* capture, int mediaType, void* packet, void* user);

// Semaphore-mode hand-off records (the semaphores are SCSemaphore handles). The open
// record is packed: hosts read it by offset.
#pragma pack(push, 1)
typedef struct SCOpenSemRecord {
  void* semaphore;
  int32_t code;
  const char* message;
  OpenCallbackContext* context;
} SCOpenSemRecord;
#pragma pack(pop)

typedef struct SCInterruptSemRecord {
  void* semaphore;
  const char* message;
} SCInterruptSemRecord;

#ifdef VIDORA_LP64
VIDORA_ASSERT_FIELD(SCOpenSemRecord, code, 8);
VIDORA_ASSERT_FIELD(SCOpenSemRecord, message, 12);
VIDORA_ASSERT_FIELD(SCOpenSemRecord, context, 20);
VIDORA_STATIC_ASSERT(sizeof(SCOpenSemRecord) == 28, "SCOpenSemRecord size");
#endif

VIDORA_EXPORT SCConfiguration* ResetConfiguration(SCConfiguration* configuration);
VIDORA_EXPORT int32_t Index2Format(int32_t index);
VIDORA_EXPORT int32_t Format2Index(int32_t format);
VIDORA_EXPORT const char* Index2FormatStr(uint32_t index);
VIDORA_EXPORT const char* Format2Str(int32_t format);
VIDORA_EXPORT void AddPixelFormatFilter(int32_t format);
VIDORA_EXPORT void RemovePixelFormatFilter(int32_t format);

VIDORA_EXPORT int32_t GetOptions(const char* text, SCOption* table, SCOption* out);
VIDORA_EXPORT int32_t GetCameraCount(void);
VIDORA_EXPORT const char* GetCameraName(void);
VIDORA_EXPORT void GetCameraInfomation(void);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VIDORA_STREAM_CAPTURE_ENGINE_H
