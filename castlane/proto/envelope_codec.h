#ifndef CASTLANE_PROTO_ENVELOPE_CODEC_H
#define CASTLANE_PROTO_ENVELOPE_CODEC_H

#include <cstddef>

#include "base/byte_array.h"
#include "zephcc/zephcc.h"

namespace google::protobuf {
class MessageLite;
}  // namespace google::protobuf

// Size rules of the envelopes two ends of a remote session exchange (HostToClient and
// ClientToHost): one envelope is one message of the framed channel.
namespace proto {

// The largest message a channel frame carries.
inline constexpr std::size_t kMaxEnvelopeBytes = 16'777'216;
// An encrypting channel adds its authentication tag to every message and drops the whole
// connection for a frame above kMaxEnvelopeBytes, so the envelope itself must leave room for it.
inline constexpr std::size_t kEncryptionTagBytes = 16;
inline constexpr std::size_t kMaxEncryptedEnvelopeBytes = kMaxEnvelopeBytes - kEncryptionTagBytes;

// Serialises `envelope` into `out` (exactly its size) when it takes 1 to `limit` bytes:
// kMaxEnvelopeBytes on a plain channel, kMaxEncryptedEnvelopeBytes on an encrypting one.
// An empty or larger envelope, or a failed serialisation, gives ZEPHCC_RESULT_IO_ERROR and
// leaves `out` empty.
zephcc_result_e SerializeEnvelope(const google::protobuf::MessageLite& envelope, std::size_t limit,
                                  base::ByteArray& out);

// Parses a received payload into `envelope`. A payload that is absent or not 1 to
// kMaxEnvelopeBytes long is refused before parsing with ZEPHCC_RESULT_INVALID_ARGUMENT; one
// that does not parse (malformed, or invalid UTF-8 in any text of any member) gives
// ZEPHCC_RESULT_IO_ERROR. On any failure `envelope` is left empty, so nothing of it is acted on.
zephcc_result_e ParseEnvelope(const void* data, std::size_t size,
                              google::protobuf::MessageLite& envelope);

}  // namespace proto

#endif  // CASTLANE_PROTO_ENVELOPE_CODEC_H
