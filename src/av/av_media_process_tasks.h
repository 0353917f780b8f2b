#ifndef ZEPH_AV_AV_MEDIA_PROCESS_TASKS_H
#define ZEPH_AV_AV_MEDIA_PROCESS_TASKS_H

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

#include "av/av_media_decoded_frame.h"
#include "av/av_media_scene.h"
#include "av/av_media_task.h"
#include "av/av_media_watermask.h"

// The work records of a device's media process, by type number.
enum AVMediaProcessTaskType : int {
  AVMediaProcessTaskCreateModules = 1,
  AVMediaProcessTaskClearModules = 2,
  AVMediaProcessTaskColorSpace = 3,
  AVMediaProcessTaskOutputTransform = 4,
  AVMediaProcessTaskWaterMask = 5,
  AVMediaProcessTaskAnnotationOverlay = 6,
  AVMediaProcessTaskAnnotationInvalidated = 7,
  AVMediaProcessTaskHardwareDecode = 8,
  AVMediaProcessTaskVideoCodec = 9,
  AVMediaProcessTaskAudioCodec = 10,
  AVMediaProcessTaskAudioFormat = 11,
  AVMediaProcessTaskAudioSampleRate = 12,
  AVMediaProcessTaskAudioChannels = 13,
  AVMediaProcessTaskVideoInput = 14,
  AVMediaProcessTaskAudioInput = 15,
  AVMediaProcessTaskDrain = 16,
  AVMediaProcessTaskVolumePrefix = 17,
  AVMediaProcessTaskVolumeSuffix = 18,
  AVMediaProcessTaskVolumeSuffixMute = 19,
  AVMediaProcessTaskAudioOffset = 20,
  AVMediaProcessTaskAudioEnd = 21,
  AVMediaProcessTaskAudioFlush = 22,
  AVMediaProcessTaskMetadata = 23,
  AVMediaProcessTaskCoverArt = 24,
  AVMediaProcessTaskGpuPriority = 25,
  AVMediaProcessTaskOpenUrl = 26,
  AVMediaProcessTaskPlayFile = 27,
  AVMediaProcessTaskPauseFile = 28,
  AVMediaProcessTaskStopFile = 29,
  AVMediaProcessTaskSeekFile = 30,
  AVMediaProcessTaskSoftwareFrames = 31,
  AVMediaProcessTaskTestDecoderTimeout = 32,
  AVMediaProcessTaskTestDecoderError = 33,
};

template <typename Value>
struct AVMediaTaskProcessValue : AVMediaTask {
  AVMediaTaskProcessValue(int type, Value v) : AVMediaTask(type), value(std::move(v)) {}
  Value value;
};

using AVMediaTaskProcessColorSpace = AVMediaTaskProcessValue<int>;
using AVMediaTaskProcessIntValue = AVMediaTaskProcessValue<int>;
using AVMediaTaskProcessFloatValue = AVMediaTaskProcessValue<float>;
using AVMediaTaskProcessWaterMask = AVMediaTaskProcessValue<AVMediaWaterMask>;
using AVMediaTaskProcessImage = AVMediaTaskProcessValue<QImage>;
using AVMediaTaskProcessImageInvalidation = AVMediaTaskProcessValue<qint64>;
using AVMediaTaskProcessVideoInput = AVMediaTaskProcessValue<AVMediaVideoInput>;
using AVMediaTaskProcessAudioInput = AVMediaTaskProcessValue<AVMediaAudioInput>;
using AVMediaTaskProcessBuffer = AVMediaTaskProcessValue<QByteArray>;
using AVMediaTaskProcessUrl = AVMediaTaskProcessValue<QString>;

struct AVMediaTaskProcessOutputTransform : AVMediaTask {
  AVMediaTaskProcessOutputTransform(AVMediaOutputTransform t, unsigned long long s)
      : AVMediaTask(AVMediaProcessTaskOutputTransform), transform(t), sequence(s) {}
  AVMediaOutputTransform transform;
  unsigned long long sequence;
};

struct AVMediaTaskProcessDecoderDiagnostic : AVMediaTask {
  AVMediaTaskProcessDecoderDiagnostic(int type) : AVMediaTask(type) {}
  int mediaType = 0;
  int track = 0;
  int function = 0;
  int errorCode = 0;
  int count = 0;
  long long maxTimeout = 0;
};

#endif  // ZEPH_AV_AV_MEDIA_PROCESS_TASKS_H
