#ifndef CASTLANE_PROTO_ENVELOPE_MEMBER_H
#define CASTLANE_PROTO_ENVELOPE_MEMBER_H

#include "proto/desktop_session.pb.h"

// Which member of a received envelope an end acts on. Senders put exactly one member into an
// envelope, but the members are independent fields, so a peer may send several: each end acts
// on the first present in its own order and ignores the rest.
namespace proto {

// What the host acts on in a ClientToHost. cursor_shape, test_delay and video_encode_config
// are never acted on: an envelope with only those gives kNone.
enum class HostActsOn {
  kNone,
  kTestDelayNew,  // the echo of the host's delay probe
  kOtherCommand,
  kAudioPacket,
  kVideoPacket,
};

// What the client acts on in a HostToClient. test_delay is never acted on.
enum class ClientActsOn {
  kNone,
  kTestDelayNew,  // a delay probe, echoed back unchanged
  kOtherCommand,
  kPreferredSize,
  kAudioPacket,
  kVideoPacket,
  kVideoEncodeConfig,
};

HostActsOn MemberHostActsOn(const ClientToHost& envelope);
ClientActsOn MemberClientActsOn(const HostToClient& envelope);

}  // namespace proto

#endif  // CASTLANE_PROTO_ENVELOPE_MEMBER_H
