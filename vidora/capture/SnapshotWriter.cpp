#include "capture/SnapshotWriter.h"

#include <functional>
#include <vector>

#include <stb/stb_image_write.h>

#include "base/XDirectory.h"
#include "base/export_guard.h"
#include "base/log_levels.h"
#include "capture/BaseServices.h"
#include "capture/CaptureEngine.h"
#include "vidora/stream_capture_frames.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace vidora::capture {
namespace {

constexpr int kChannels = 4;
constexpr int kJpegQuality = 90;

enum class ImageType { kPng, kJpeg, kBmp, kUnknown };

ImageType TypeOfPath(const std::string& path) {
  auto endsWith = [&](const char* ending) {
    const std::string suffix(ending);
    return path.size() >= suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  if (endsWith(".png")) return ImageType::kPng;
  if (endsWith(".jpg")) return ImageType::kJpeg;
  if (endsWith(".bmp")) return ImageType::kBmp;
  return ImageType::kUnknown;
}

}  // namespace

std::unique_ptr<SnapshotWriter> SnapshotWriter::FromRecord(const SCFrame& record,
                                                           std::string path) {
  SCFrame* copy = HWImageToSWImage(&record);
  if (!copy) return nullptr;
  return std::unique_ptr<SnapshotWriter>(new SnapshotWriter(copy, std::move(path)));
}

SnapshotWriter::~SnapshotWriter() { ReleaseSCFrame(copy_); }

void SnapshotWriter::WriteJob(void* writer) {
  std::unique_ptr<SnapshotWriter> owned(static_cast<SnapshotWriter*>(writer));
  owned->Write();
}

int SnapshotWriter::Write() {
  std::unique_ptr<SCFrameConverter, decltype(&ReleaseFrameConvert)> converter(
      CreateFrameConvert(0), &ReleaseFrameConvert);
  const SCFrame* rgba = ConvertFrame(converter.get(), copy_, AV_PIX_FMT_RGBA);
  if (!rgba || rgba->width <= 0 || rgba->height <= 0 ||
      rgba->linesize[0] < rgba->width * kChannels) {
    SCLog(vidora::base::kLogError, "Snapshot %s: the picture cannot be converted to RGBA", path_.c_str());
    return SC_SAVE_NOT_POSSIBLE;
  }
  XDirectory::Create(XPath(path_.c_str()).Directory(true));

  const ImageType type = TypeOfPath(path_);
  if (type == ImageType::kUnknown) return SC_SAVE_UNKNOWN_TYPE;
  const int width = rgba->width;
  const int height = rgba->height;
  int written = 0;
  if (type == ImageType::kPng) {
    written = stbi_write_png(path_.c_str(), width, height, kChannels, rgba->data[0],
                             rgba->linesize[0]);
  } else {
    // The JPEG and BMP writers take packed rows only.
    const int rowBytes = width * kChannels;
    std::vector<uint8_t> packed(static_cast<size_t>(rowBytes) * static_cast<size_t>(height));
    MemoryAlignment(rgba->data[0], rowBytes, height, rgba->linesize[0], packed.data());
    written = type == ImageType::kJpeg
                  ? stbi_write_jpg(path_.c_str(), width, height, kChannels, packed.data(),
                                   kJpegQuality)
                  : stbi_write_bmp(path_.c_str(), width, height, kChannels, packed.data());
  }
  return written ? SC_SAVE_OK : SC_SAVE_WRITE_FAILED;
}

}  // namespace vidora::capture

int32_t SaveSCFrameToLocal(const SCFrame* frame, int32_t asynchronous, const char* path) {
  return vidora::base::GuardExport<int32_t>(SC_SAVE_NOT_POSSIBLE, [&]() -> int32_t {
    using vidora::capture::SnapshotWriter;
    if (!frame || !path) return SC_SAVE_NOT_POSSIBLE;
    std::unique_ptr<SnapshotWriter> writer = SnapshotWriter::FromRecord(*frame, path);
    if (!writer) {
      SCLog(vidora::base::kLogError, "Snapshot %s: the picture cannot be copied to system memory", path);
      return SC_SAVE_NOT_POSSIBLE;
    }
    if (!asynchronous) return writer->Write();
    SCJob job{};
    job.function = &SnapshotWriter::WriteJob;
    job.argument = writer.get();
    if (PushToGlobalThreadPoolCore(&job) != 0) return SC_SAVE_NOT_POSSIBLE;
    writer.release();  // the job owns it now
    return SC_SAVE_OK;
  });
}
