#include "capture/PacketHelpers.h"

#include "capture/BaseServices.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/frame.h>
}

namespace vidora::capture {

AVPacket* PacketAlloc() {
  AVPacket* packet = av_packet_alloc();
  if (!packet) SCLog(3, "alloc packet failed");
  return packet;
}

void PacketFree(AVPacket** packet) {
  if (packet && *packet) av_packet_free(packet);
}

AVPacket* PacketClone(const AVPacket* packet) {
  AVPacket* clone = av_packet_clone(packet);
  if (!clone) SCLog(3, "clone packet failed");
  return clone;
}

AVFrame* FrameAlloc() {
  AVFrame* frame = av_frame_alloc();
  if (!frame) SCLog(3, "alloc frame failed");
  return frame;
}

void FrameFree(AVFrame** frame) {
  if (frame && *frame) av_frame_free(frame);
}

}  // namespace vidora::capture
