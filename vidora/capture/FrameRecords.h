#ifndef VIDORA_CAPTURE_FRAMERECORDS_H
#define VIDORA_CAPTURE_FRAMERECORDS_H

// Helpers for frame records that the snapshot writer and the converter share.

#include "vidora/stream_capture_engine.h"

struct AVFrame;

namespace vidora::capture {

// The record's FFmpeg frame, or, for a record without one, a frame that only borrows the
// record's planes (freeing it leaves them alone). `borrowed` is set when the caller must
// free the returned frame. Null when the record has neither.
AVFrame* FrameOfRecord(const SCFrame& record, bool& borrowed);

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_FRAMERECORDS_H
