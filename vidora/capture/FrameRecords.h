#ifndef VIDORA_CAPTURE_FRAMERECORDS_H
#define VIDORA_CAPTURE_FRAMERECORDS_H

// Helpers for frame records that the snapshot writer and the converter share.

#include "media/av_ptr.h"
#include "vidora/stream_capture_engine.h"

namespace vidora::capture {

// The FFmpeg frame that shows a record's picture: the record's own frame, or, for a record
// without one, a frame that only borrows the record's planes (freeing it leaves them
// alone), owned by `borrowing`.
struct RecordFrame {
  AVFrame* frame = nullptr;  // null when the record has neither
  media::FramePtr borrowing;
};
RecordFrame FrameOfRecord(const SCFrame& record);

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_FRAMERECORDS_H
