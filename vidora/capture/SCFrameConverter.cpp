// Frame converters of the interface: an AVFrameConvert and the record of its last result.

#include "base/export_guard.h"
#include "capture/AVFrameConvert.h"
#include "capture/FrameRecords.h"
#include "vidora/stream_capture_frames.h"

extern "C" {
#include <libavutil/frame.h>
}

struct SCFrameConverter {
  explicit SCFrameConverter(int alignment) : convert(alignment) {}
  vidora::capture::AVFrameConvert convert;
  SCFrame record{};
};

SCFrameConverter* CreateFrameConvert(int32_t alignment) {
  return vidora::base::NewOrNull<SCFrameConverter>(alignment);
}

void ReleaseFrameConvert(SCFrameConverter* converter) { delete converter; }

SCFrame* ConvertFrame(SCFrameConverter* converter, const SCFrame* frame, int32_t format) {
  return vidora::base::GuardExport<SCFrame*>(nullptr, [&]() -> SCFrame* {
    if (!converter || !frame) return nullptr;
    const vidora::capture::RecordFrame source = vidora::capture::FrameOfRecord(*frame);
    AVFrame* converted = converter->convert.Convert(source.frame, format);
    if (!converted) return nullptr;
    SCFrame& record = converter->record;
    record = SCFrame{};
    record.width = converted->width;
    record.height = converted->height;
    record.format = converted->format;
    for (int i = 0; i < 8; ++i) {
      record.linesize[i] = converted->linesize[i];
      record.data[i] = converted->data[i];
    }
    record.frame = converted;
    return &record;
  });
}
