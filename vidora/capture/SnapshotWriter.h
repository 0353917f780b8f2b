#ifndef VIDORA_CAPTURE_SNAPSHOTWRITER_H
#define VIDORA_CAPTURE_SNAPSHOTWRITER_H

// Writes a frame record as a PNG, JPEG or BMP file, choosing the writer by the path's
// ending. The writer owns a system-memory copy of the picture, so the caller's record may
// go as soon as the writer is made.

#include <memory>
#include <string>

#include "vidora/stream_capture_engine.h"

namespace vidora::capture {

class SnapshotWriter {
 public:
  // Null when the picture cannot be copied to system memory.
  static std::unique_ptr<SnapshotWriter> FromRecord(const SCFrame& record, std::string path);
  ~SnapshotWriter();
  SnapshotWriter(const SnapshotWriter&) = delete;
  SnapshotWriter& operator=(const SnapshotWriter&) = delete;

  // A result of SaveSCFrameToLocal.
  int Write();
  // Job-pool entry: writes, then deletes the writer.
  static void WriteJob(void* writer);

 private:
  SnapshotWriter(SCFrame* copy, std::string path) : copy_(copy), path_(std::move(path)) {}

  SCFrame* copy_;
  std::string path_;
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_SNAPSHOTWRITER_H
