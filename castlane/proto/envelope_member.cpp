#include "proto/envelope_member.h"

namespace proto {

HostActsOn MemberHostActsOn(const ClientToHost& envelope) {
  if (envelope.has_test_delay_new()) return HostActsOn::kTestDelayNew;
  if (envelope.has_other_command()) return HostActsOn::kOtherCommand;
  if (envelope.has_audio_packet()) return HostActsOn::kAudioPacket;
  if (envelope.has_video_packet()) return HostActsOn::kVideoPacket;
  return HostActsOn::kNone;
}

ClientActsOn MemberClientActsOn(const HostToClient& envelope) {
  if (envelope.has_test_delay_new()) return ClientActsOn::kTestDelayNew;
  if (envelope.has_other_command()) return ClientActsOn::kOtherCommand;
  if (envelope.has_preferred_size()) return ClientActsOn::kPreferredSize;
  if (envelope.has_audio_packet()) return ClientActsOn::kAudioPacket;
  if (envelope.has_video_packet()) return ClientActsOn::kVideoPacket;
  if (envelope.has_video_encode_config()) return ClientActsOn::kVideoEncodeConfig;
  return ClientActsOn::kNone;
}

}  // namespace proto
