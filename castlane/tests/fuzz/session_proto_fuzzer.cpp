// Feeds arbitrary bytes to the remote-session schemas: the first byte picks the message type,
// the rest is parsed as it. Whatever parses must write bytes that parse again and write the
// same bytes. The same rest is also handed to the envelope and delay-probe rules as a payload.
// The address sanitizer catches any read outside the input.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include <google/protobuf/stubs/logging.h>

#include "proto/delay_probe.h"
#include "proto/envelope_codec.h"
#include "proto/envelope_member.h"
#include "session_proto/message_catalogue.h"

namespace {

using session_proto_test::CatalogueEntry;
using session_proto_test::kMessageCatalogue;

void RoundTrip(const CatalogueEntry& entry, const std::uint8_t* data, std::size_t size) {
  const auto message = entry.make();
  if (message->GetTypeName() != entry.typeName) __builtin_trap();
  if (!message->ParseFromArray(data, static_cast<int>(size))) return;
  const std::string once = message->SerializeAsString();
  const auto again = entry.make();
  if (!again->ParseFromString(once)) __builtin_trap();
  if (again->SerializeAsString() != once) __builtin_trap();
}

// A payload that parses as an envelope is acted on, and writes again unless it grew past the
// limit (a peer may send shorter encodings than the runtime writes).
template <typename EnvelopeType, typename ActOn>
void DriveEnvelope(const std::uint8_t* data, std::size_t size, ActOn actOn) {
  EnvelopeType envelope;
  const zephcc_result_e parsed = proto::ParseEnvelope(data, size, envelope);
  if (parsed != ZEPHCC_RESULT_OK) {
    if (parsed != ZEPHCC_RESULT_INVALID_ARGUMENT && parsed != ZEPHCC_RESULT_IO_ERROR) {
      __builtin_trap();
    }
    if (envelope.ByteSizeLong() != 0) __builtin_trap();
    return;
  }
  actOn(envelope);
  if (envelope.has_test_delay_new()) {
    const auto delay = proto::ProbeDelay(envelope.test_delay_new().time(), proto::LocalTimeOfDay());
    if (delay < std::chrono::milliseconds(1) || delay > proto::kOneDay) __builtin_trap();
  }
  base::ByteArray out;
  if (proto::SerializeEnvelope(envelope, proto::kMaxEncryptedEnvelopeBytes, out) ==
      ZEPHCC_RESULT_OK) {
    EnvelopeType back;
    if (proto::ParseEnvelope(out.data(), out.size(), back) != ZEPHCC_RESULT_OK) __builtin_trap();
  } else if (!out.empty()) {
    __builtin_trap();
  }
}

void ProbeText(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto parsed = proto::ParseProbeTime(text)) {
    if (*parsed < std::chrono::milliseconds::zero() || *parsed >= proto::kOneDay) __builtin_trap();
    if (proto::ParseProbeTime(proto::ProbeTimeText(*parsed)) != parsed) __builtin_trap();
  }
  std::int64_t now = 0;
  std::memcpy(&now, data, size < sizeof now ? size : sizeof now);
  const auto delay = proto::ProbeDelay(text, std::chrono::milliseconds(now));
  if (delay < std::chrono::milliseconds(1) || delay > proto::kOneDay) __builtin_trap();
  if (proto::ProbeTimeText(std::chrono::milliseconds(now)).size() != 12) __builtin_trap();
}

}  // namespace

// Invalid UTF-8 is logged on every failed parse; the log would drown the fuzzer's output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  google::protobuf::SetLogHandler(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const CatalogueEntry& entry = kMessageCatalogue[data[0] % std::size(kMessageCatalogue)];
  RoundTrip(entry, data + 1, size - 1);
  DriveEnvelope<proto::ClientToHost>(data + 1, size - 1,
                                [](const proto::ClientToHost& e) { proto::MemberHostActsOn(e); });
  DriveEnvelope<proto::HostToClient>(data + 1, size - 1,
                                [](const proto::HostToClient& e) { proto::MemberClientActsOn(e); });
  ProbeText(data + 1, size - 1);
  return 0;
}
