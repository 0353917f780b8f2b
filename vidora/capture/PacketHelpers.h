#ifndef VIDORA_CAPTURE_PACKETHELPERS_H
#define VIDORA_CAPTURE_PACKETHELPERS_H

// Packet and frame allocation helpers shared by the decode core; failures are logged.

struct AVPacket;
struct AVFrame;

namespace vidora::capture {

AVPacket* PacketAlloc();
void PacketFree(AVPacket** packet);
AVPacket* PacketClone(const AVPacket* packet);
AVFrame* FrameAlloc();
void FrameFree(AVFrame** frame);

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_PACKETHELPERS_H
