#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "proto/desktop_session.pb.h"
#include "proto/envelope_codec.h"
#include "proto/envelope_member.h"
#include "wire_bytes.h"

namespace session_proto_test {
namespace {

using proto::kMaxEncryptedEnvelopeBytes;
using proto::kMaxEnvelopeBytes;

// A client envelope whose video data brings it to exactly `size` bytes on the wire.
proto::ClientToHost EnvelopeOfSize(std::size_t size) {
  proto::ClientToHost envelope;
  std::string* data = envelope.mutable_video_packet()->mutable_data();
  for (std::size_t overhead = 1; overhead < 16; ++overhead) {
    data->assign(size - overhead, 'v');
    if (envelope.ByteSizeLong() == size) return envelope;
  }
  ADD_FAILURE() << "no envelope of " << size << " bytes";
  return envelope;
}

TEST(EnvelopeSerialization, TheLimitDecidesAndLargerOrEmptyEnvelopesAreIoErrors) {
  const struct Case {
    const char* what;
    std::size_t size;
    std::size_t limit;
    zephcc_result_e result;
  } cases[] = {
      {"largest plain envelope", kMaxEnvelopeBytes, kMaxEnvelopeBytes, ZEPHCC_RESULT_OK},
      {"one byte too many", kMaxEnvelopeBytes + 1, kMaxEnvelopeBytes, ZEPHCC_RESULT_IO_ERROR},
      // Once the encrypting channel adds its 16-byte tag, these would end the connection.
      {"largest plain envelope on an encrypting channel", kMaxEnvelopeBytes,
       kMaxEncryptedEnvelopeBytes, ZEPHCC_RESULT_IO_ERROR},
      {"one byte over the encrypted limit", 16'777'201, kMaxEncryptedEnvelopeBytes,
       ZEPHCC_RESULT_IO_ERROR},
      {"largest encrypted envelope", 16'777'200, kMaxEncryptedEnvelopeBytes, ZEPHCC_RESULT_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const proto::ClientToHost envelope = EnvelopeOfSize(c.size);
    base::ByteArray out{1, 2, 3};
    EXPECT_EQ(proto::SerializeEnvelope(envelope, c.limit, out), c.result);
    if (c.result == ZEPHCC_RESULT_OK) {
      ASSERT_EQ(out.size(), c.size);
      proto::ClientToHost back;
      EXPECT_EQ(proto::ParseEnvelope(out.data(), out.size(), back), ZEPHCC_RESULT_OK);
      EXPECT_EQ(back.video_packet().data().size(), envelope.video_packet().data().size());
    } else {
      EXPECT_TRUE(out.empty());
    }
  }

  base::ByteArray out{1};
  EXPECT_EQ(proto::SerializeEnvelope(proto::HostToClient(), kMaxEnvelopeBytes, out),
            ZEPHCC_RESULT_IO_ERROR);
  EXPECT_TRUE(out.empty());

  proto::HostToClient probe;
  probe.mutable_test_delay_new()->set_time("09:05:03:007");
  ASSERT_EQ(proto::SerializeEnvelope(probe, kMaxEncryptedEnvelopeBytes, out), ZEPHCC_RESULT_OK);
  EXPECT_EQ(Hex(std::string(out.begin(), out.end())),
            Hex(Bytes("2a 0e 0a 0c 30 39 3a 30 35 3a 30 33 3a 30 30 37")));
}

// Payloads outside 1 to 16,777,216 bytes are refused before any parsing: the oversized one
// below is garbage that would fail to parse, yet it is refused as an invalid argument.
TEST(EnvelopeParsing, SizeIsCheckedBeforeParsing) {
  proto::ClientToHost envelope;
  const std::string garbage(kMaxEnvelopeBytes + 1, '\xff');
  EXPECT_EQ(proto::ParseEnvelope(garbage.data(), garbage.size(), envelope),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(proto::ParseEnvelope(garbage.data(), 0, envelope), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(proto::ParseEnvelope(nullptr, 5, envelope), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(proto::ParseEnvelope(garbage.data(), kMaxEnvelopeBytes, envelope),
            ZEPHCC_RESULT_IO_ERROR);

  base::ByteArray largest;
  ASSERT_EQ(proto::SerializeEnvelope(EnvelopeOfSize(kMaxEnvelopeBytes), kMaxEnvelopeBytes, largest),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(proto::ParseEnvelope(largest.data(), largest.size(), envelope), ZEPHCC_RESULT_OK);
  EXPECT_EQ(proto::MemberHostActsOn(envelope), proto::HostActsOn::kVideoPacket);
}

// A payload that does not parse leaves nothing behind to act on.
TEST(EnvelopeParsing, FailedParsesLeaveTheEnvelopeEmpty) {
  const struct Case {
    const char* what;
    std::string hex;
  } cases[] = {
      {"truncated member", "0a 05 08 08"},
      {"bad wire type", "0f"},
      {"invalid UTF-8 in a command after a valid audio packet",
       "12 02 08 05 2a 03 0a 01 ff"},
  };
  RuntimeLogCapture quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    proto::ClientToHost envelope;
    envelope.mutable_other_command()->set_command_json("stale");
    const std::string payload = Bytes(c.hex);
    EXPECT_EQ(proto::ParseEnvelope(payload.data(), payload.size(), envelope),
              ZEPHCC_RESULT_IO_ERROR);
    EXPECT_EQ(envelope.ByteSizeLong(), 0u);
  }
}

TEST(EnvelopeMembers, TheHostActsOnTheFirstPresentInItsOrder) {
  using proto::HostActsOn;
  const struct Case {
    const char* hex;
    HostActsOn expected;
  } cases[] = {
      // Members given in wire order; the host's order is probe echo, command, audio, video.
      {"0a 00 12 00 2a 00 32 00", HostActsOn::kTestDelayNew},
      {"0a 00 12 00 2a 00", HostActsOn::kOtherCommand},
      {"12 00 2a 00", HostActsOn::kOtherCommand},  // audio and command: the command
      {"0a 00 12 00", HostActsOn::kAudioPacket},
      {"0a 00 1a 00 22 00 3a 00", HostActsOn::kVideoPacket},
      {"1a 00 22 00 3a 00", HostActsOn::kNone},  // cursor, old probe, encode config
      {"", HostActsOn::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    proto::ClientToHost envelope;
    ASSERT_TRUE(envelope.ParseFromString(Bytes(c.hex)));
    EXPECT_EQ(proto::MemberHostActsOn(envelope), c.expected);
  }
  proto::ClientToHost both;
  ASSERT_TRUE(both.ParseFromString(Bytes("12 00 2a 00")));
  EXPECT_TRUE(both.has_audio_packet());
  EXPECT_TRUE(both.has_other_command());
}

TEST(EnvelopeMembers, TheClientActsOnTheFirstPresentInItsOrder) {
  using proto::ClientActsOn;
  const struct Case {
    const char* hex;
    ClientActsOn expected;
  } cases[] = {
      // The client's order: probe, command, preferred size, audio, video, encode config.
      {"0a 00 12 00 1a 00 22 00 2a 00 32 00 3a 00", ClientActsOn::kTestDelayNew},
      {"0a 00 12 00 1a 00 22 00 32 00 3a 00", ClientActsOn::kOtherCommand},
      {"1a 00 22 00 32 00 3a 00", ClientActsOn::kPreferredSize},  // present though empty
      {"22 00 32 00 3a 00", ClientActsOn::kAudioPacket},
      {"22 00 32 00", ClientActsOn::kVideoPacket},
      {"0a 00 22 00", ClientActsOn::kVideoEncodeConfig},
      {"0a 00", ClientActsOn::kNone},  // the old probe alone
      {"", ClientActsOn::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    proto::HostToClient envelope;
    ASSERT_TRUE(envelope.ParseFromString(Bytes(c.hex)));
    EXPECT_EQ(proto::MemberClientActsOn(envelope), c.expected);
  }
}

}  // namespace
}  // namespace session_proto_test
