// CreateSCFrame, ReleaseSCFrame, ImageCopy, HWImageToSWImage and MemoryAlignment.

#include "capture/FrameRecords.h"

#include <cstring>

#include "base/export_guard.h"
#include "base/log_levels.h"
#include "capture/BaseServices.h"
#include "media/av_error.h"
#include "vidora/stream_capture_frames.h"

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/hwcontext.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libavutil/pixdesc.h>
}

namespace vidora::capture {
namespace {

constexpr int kImagePlanes = 4;
constexpr int kRecordPlanes = 8;

bool IsHardwareFormat(int format) {
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(format));
  return descriptor != nullptr && (descriptor->flags & AV_PIX_FMT_FLAG_HWACCEL) != 0;
}

// Allocates planes for the record's own size and format into its plane fields.
int AllocatePlanes(SCFrame& record, int alignment) {
  uint8_t* data[kImagePlanes] = {};
  int linesize[kImagePlanes] = {};
  if (alignment < 1) alignment = static_cast<int>(av_cpu_max_align());
  const int result = av_image_alloc(data, linesize, record.width, record.height,
                                    static_cast<AVPixelFormat>(record.format), alignment);
  if (result < 0) return result;
  for (int i = 0; i < kRecordPlanes; ++i) {
    record.data[i] = i < kImagePlanes ? data[i] : nullptr;
    record.linesize[i] = i < kImagePlanes ? linesize[i] : 0;
  }
  return 0;
}

void FreePlanes(SCFrame& record) {
  uint8_t* first = record.data[0];
  av_freep(&first);
  for (int i = 0; i < kRecordPlanes; ++i) {
    record.data[i] = nullptr;
    record.linesize[i] = 0;
  }
}

void CopyDescription(SCFrame& destination, const SCFrame& source) {
  destination.format = source.format;
  destination.width = source.width;
  destination.height = source.height;
  destination.displayWidth = source.displayWidth;
  destination.displayHeight = source.displayHeight;
  destination.rotation = source.rotation;
  destination.hwDeviceContext = source.hwDeviceContext;
  destination.colorRange = source.colorRange;
  destination.colorSpace = source.colorSpace;
}

void PlanesFromFrame(SCFrame& record, const AVFrame& frame) {
  for (int i = 0; i < kRecordPlanes; ++i) {
    record.linesize[i] = frame.linesize[i];
    record.data[i] = i < kImagePlanes ? frame.data[i] : nullptr;
  }
}

void CopyIntoImageBuffer(SCFrame& destination, const SCFrame& source) {
  // The planes were made for the destination's geometry: a picture of another size or
  // format gets planes of its own first, or the copy would run past them.
  const bool sameGeometry = destination.data[0] != nullptr &&
                            destination.width == source.width &&
                            destination.height == source.height &&
                            destination.format == source.format;
  CopyDescription(destination, source);
  if (!sameGeometry) {
    FreePlanes(destination);
    if (AllocatePlanes(destination, 0) < 0) return;
  }
  if (IsHardwareFormat(source.format) || source.data[0] == nullptr) return;
  uint8_t* destinationData[kImagePlanes];
  int destinationLines[kImagePlanes];
  const uint8_t* sourceData[kImagePlanes];
  int sourceLines[kImagePlanes];
  for (int i = 0; i < kImagePlanes; ++i) {
    destinationData[i] = destination.data[i];
    destinationLines[i] = destination.linesize[i];
    sourceData[i] = source.data[i];
    sourceLines[i] = source.linesize[i];
  }
  av_image_copy(destinationData, destinationLines, sourceData, sourceLines,
                static_cast<AVPixelFormat>(source.format), source.width, source.height);
}

void MoveIntoFrame(SCFrame& destination, SCFrame* source) {
  auto* frame = static_cast<AVFrame*>(destination.frame);
  if (!frame) return;
  if (!source) {
    av_frame_unref(frame);
    return;
  }
  CopyDescription(destination, *source);
  destination.pts = source->pts;
  destination.ptsMs = source->ptsMs;
  av_frame_unref(frame);
  if (auto* sourceFrame = static_cast<AVFrame*>(source->frame)) av_frame_move_ref(frame, sourceFrame);
  PlanesFromFrame(destination, *frame);
}

}  // namespace

RecordFrame FrameOfRecord(const SCFrame& record) {
  if (record.frame) return {static_cast<AVFrame*>(record.frame), nullptr};
  if (!record.data[0] || record.width <= 0 || record.height <= 0) return {};
  media::FramePtr frame = media::MakeFrame();
  if (!frame) return {};
  frame->format = record.format;
  frame->width = record.width;
  frame->height = record.height;
  for (int i = 0; i < kImagePlanes; ++i) {
    frame->data[i] = record.data[i];
    frame->linesize[i] = record.linesize[i];
  }
  AVFrame* view = frame.get();
  return {view, std::move(frame)};
}

}  // namespace vidora::capture


SCFrame* CreateSCFrame(const SCFrame* source, int32_t alignment, int32_t kind) {
  return vidora::base::GuardExport<SCFrame*>(nullptr, [&]() -> SCFrame* {
    auto* record = new SCFrame{};
    record->storageKind = kind;
    if (kind == SC_STORAGE_FFMPEG_FRAME) {
      record->frame = av_frame_alloc();
    } else if (kind == SC_STORAGE_IMAGE_BUFFER && source) {
      record->width = source->width;
      record->height = source->height;
      record->format = source->format;
      const int result = vidora::capture::AllocatePlanes(*record, alignment);
      if (result < 0) {
        SCLog(vidora::base::kLogCritical, "Could not allocate raw video buffer: %s", vidora::media::ErrorText(result).c_str());
        delete record;
        return nullptr;
      }
    }
    return record;
  });
}

void ReleaseSCFrame(SCFrame* frame) {
  vidora::base::GuardExport([&] {
    if (!frame) return;
    if (frame->storageKind == SC_STORAGE_FFMPEG_FRAME) {
      auto* ffmpegFrame = static_cast<AVFrame*>(frame->frame);
      av_frame_free(&ffmpegFrame);
    } else if (frame->storageKind == SC_STORAGE_IMAGE_BUFFER) {
      vidora::capture::FreePlanes(*frame);
    }
    delete frame;
  });
}

SCFrame* ImageCopy(SCFrame* destination, SCFrame* source) {
  return vidora::base::GuardExport<SCFrame*>(nullptr, [&]() -> SCFrame* {
    if (!destination) return destination;
    if (destination->storageKind == SC_STORAGE_IMAGE_BUFFER) {
      if (source) vidora::capture::CopyIntoImageBuffer(*destination, *source);
    } else if (destination->storageKind == SC_STORAGE_FFMPEG_FRAME) {
      vidora::capture::MoveIntoFrame(*destination, source);
    }
    return destination;
  });
}

SCFrame* HWImageToSWImage(const SCFrame* source) {
  return vidora::base::GuardExport<SCFrame*>(nullptr, [&]() -> SCFrame* {
    // A record without a picture (an end marker, say) has nothing to copy.
    if (!source || (!source->data[0] && !source->frame)) return nullptr;
    SCFrame* copy = nullptr;
    if (vidora::capture::IsHardwareFormat(source->format)) {
      auto* hardware = static_cast<AVFrame*>(source->frame);
      if (!hardware) return nullptr;
      copy = CreateSCFrame(nullptr, 0, SC_STORAGE_FFMPEG_FRAME);
      auto* frame = static_cast<AVFrame*>(copy->frame);
      if (!frame || av_hwframe_transfer_data(frame, hardware, 0) < 0) {
        ReleaseSCFrame(copy);
        return nullptr;
      }
      vidora::capture::PlanesFromFrame(*copy, *frame);
      // The copy is in the download's software format, not the surface's.
      copy->format = frame->format;
    } else {
      copy = CreateSCFrame(source, 0, SC_STORAGE_IMAGE_BUFFER);
      if (!copy) return nullptr;
      ImageCopy(copy, const_cast<SCFrame*>(source));
    }
    copy->width = source->width;
    copy->height = source->height;
    copy->rotation = source->rotation;
    copy->colorRange = source->colorRange;
    copy->colorSpace = source->colorSpace;
    return copy;
  });
}

uint8_t* MemoryAlignment(const uint8_t* source, int32_t rowBytes, int32_t rows,
                         int32_t sourceStride, uint8_t* destination) {
  return vidora::base::GuardExport<uint8_t*>(nullptr, [&]() -> uint8_t* {
    if (!source || !destination || rowBytes <= 0) return destination;
    for (int32_t row = 0; row < rows; ++row)
      std::memcpy(destination + static_cast<size_t>(row) * static_cast<size_t>(rowBytes),
                  source + static_cast<ptrdiff_t>(row) * sourceStride, static_cast<size_t>(rowBytes));
    return destination;
  });
}
