#ifndef VIDORA_CAPTURE_PACKETHELPERS_H
#define VIDORA_CAPTURE_PACKETHELPERS_H

// Packet and frame allocation for the decode core; failures are logged and give an empty
// pointer.

#include "media/av_ptr.h"

namespace vidora::capture {

media::PacketPtr PacketAlloc();
media::PacketPtr PacketClone(const AVPacket* packet);
media::FramePtr FrameAlloc();

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_PACKETHELPERS_H
