#include "capture/PacketHelpers.h"

#include "base/log_levels.h"
#include "capture/BaseServices.h"

namespace vidora::capture {

media::PacketPtr PacketAlloc() {
  media::PacketPtr packet = media::MakePacket();
  if (!packet) SCLog(vidora::base::kLogCritical, "alloc packet failed");
  return packet;
}

media::PacketPtr PacketClone(const AVPacket* packet) {
  media::PacketPtr clone(av_packet_clone(packet));
  if (!clone) SCLog(vidora::base::kLogCritical, "clone packet failed");
  return clone;
}

media::FramePtr FrameAlloc() {
  media::FramePtr frame = media::MakeFrame();
  if (!frame) SCLog(vidora::base::kLogCritical, "alloc frame failed");
  return frame;
}

}  // namespace vidora::capture
