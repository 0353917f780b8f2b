#include "rtmp/rtmp_service_runtime.h"

#include "rtmp/rtmp_ingest_runtime.h"

namespace zephcastlane::rtmp {

std::unique_ptr<RtmpServiceRuntime> CreateRtmpServiceRuntime() {
  return std::make_unique<RtmpIngestRuntime>();
}

}  // namespace zephcastlane::rtmp
