#include <gtest/gtest.h>

#include <string>

#include "base/net/service_header.h"
#include "base/net/variable_size_reader.h"
#include "base/net/variable_size_writer.h"
#include "raw_peer.h"

namespace base {
namespace {

using castlane::testing::bytes;
using castlane::testing::RawPeerConnection;
using castlane::testing::serviceMessage;

struct PrefixCase {
  std::uint32_t value;
  ByteArray wire;
};

TEST(LengthPrefix, WritesTheShortestFormAndReadsItBack) {
  const PrefixCase cases[] = {
      {0, bytes({0x00})},
      {1, bytes({0x01})},
      {127, bytes({0x7F})},
      {128, bytes({0x80, 0x01})},
      {300, bytes({0xAC, 0x02})},
      {16383, bytes({0xFF, 0x7F})},
      {16384, bytes({0x80, 0x80, 0x01})},
      {2097151, bytes({0xFF, 0xFF, 0x7F})},
      {2097152, bytes({0x80, 0x80, 0x80, 0x01})},
      {16777216, bytes({0x80, 0x80, 0x80, 0x08})},
      {536870911, bytes({0xFF, 0xFF, 0xFF, 0xFF})},
  };
  for (const auto& c : cases) {
    const auto prefix = VariableSizeWriter::variableSize(c.value);
    EXPECT_EQ(ByteArray(prefix.bytes.begin(), prefix.bytes.begin() + prefix.size), c.wire)
        << c.value;

    VariableSizeReader reader;
    std::optional<std::uint32_t> read;
    for (std::size_t i = 0; i < c.wire.size(); ++i) {
      ASSERT_FALSE(read) << c.value << " complete too early";
      *reader.buffer() = c.wire[i];
      read = reader.messageSize();
    }
    EXPECT_EQ(read, c.value);
  }
}

TEST(LengthPrefix, ReaderAcceptsLongerFormsAndStartsAfreshAfterEachValue) {
  VariableSizeReader reader;
  for (std::uint8_t b : {0x80, 0x00}) {
    *reader.buffer() = b;
    if (b == 0x00) EXPECT_EQ(reader.messageSize(), 0u);
    else EXPECT_FALSE(reader.messageSize());
  }
  *reader.buffer() = 0x81;
  EXPECT_FALSE(reader.messageSize());
  *reader.buffer() = 0x00;
  EXPECT_EQ(reader.messageSize(), 1u);
  *reader.buffer() = 0x05;
  EXPECT_EQ(reader.messageSize(), 5u);
}

TEST(ServiceMessage, PingAndPongBytesOfCounterFive) {
  const ByteArray counter = bytes({0, 0, 0, 5});
  EXPECT_EQ(ServiceHeader::keepAliveMessage(true, counter),
            bytes({0x00, 0x01, 0x01, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05}));
  EXPECT_EQ(ServiceHeader::keepAliveMessage(false, counter),
            bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05}));
}

// What a channel does with bytes a peer writes: which messages it delivers and how it ends.
struct WireCase {
  const char* name;
  ByteArray wire;
  std::vector<ByteArray> delivered;
  std::optional<NetworkChannel::ErrorCode> end;
};

TEST(ChannelFraming, HandlesEachFrameAsTheWireFormatSays) {
  const ByteArray hello = bytes({'h', 'e', 'l', 'l', 'o'});
  auto join = [](std::initializer_list<ByteArray> parts) {
    ByteArray all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const WireCase cases[] = {
      {"two user messages", join({bytes({5}), hello, bytes({1, 'x'})}), {hello, bytes({'x'})}, {}},
      {"prefix 80 00 is a service message",
       join({bytes({0x80}), serviceMessage(1, 1, 1, bytes({9})), bytes({5}), hello}),
       {hello},
       {}},
      {"prefix above the limit", bytes({0xFF, 0xFF, 0xFF, 0xFF}), {}, NetworkChannel::INVALID_PROTOCOL},
      {"prefix one above the limit", bytes({0x81, 0x80, 0x80, 0x08}), {}, NetworkChannel::INVALID_PROTOCOL},
      {"service type 2", serviceMessage(2, 1, 4, bytes({0, 0, 0, 0})), {}, NetworkChannel::INVALID_PROTOCOL},
      {"service length 0, nothing more read", serviceMessage(1, 1, 0, {}), {}, NetworkChannel::INVALID_PROTOCOL},
      {"service length above the limit", serviceMessage(1, 1, 16777217, {}), {}, NetworkChannel::INVALID_PROTOCOL},
      {"pong without own keep-alive", serviceMessage(1, 0, 4, bytes({0, 0, 0, 0})), {}, NetworkChannel::INVALID_PROTOCOL},
      {"flags 02 is a pong", serviceMessage(1, 2, 4, bytes({0, 0, 0, 0})), {}, NetworkChannel::INVALID_PROTOCOL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawPeerConnection connection;
    connection.write(c.wire);
    if (c.end) {
      ASSERT_TRUE(connection.listener.waitDisconnect());
      EXPECT_EQ(connection.listener.disconnectsSoFar(),
                std::vector<NetworkChannel::ErrorCode>{*c.end});
    } else {
      ASSERT_TRUE(connection.listener.waitMessages(c.delivered.size()));
      EXPECT_TRUE(connection.listener.disconnectsSoFar().empty());
    }
    EXPECT_EQ(connection.listener.messagesSoFar(), c.delivered);
  }
}

TEST(ChannelFraming, PingsAreEchoedUnchangedUpToTheLimitAndPeerCloseEndsOnce) {
  RawPeerConnection connection;
  const ByteArray small = bytes({1, 2, 3});
  connection.write(serviceMessage(1, 0x03, 3, small));  // flags 03: still a ping
  EXPECT_EQ(connection.read(12), serviceMessage(1, 0, 3, small));

  ByteArray huge(kMaxMessageSize, 0x5A);
  huge.front() = 1;
  huge.back() = 2;
  connection.write(serviceMessage(1, 1, kMaxMessageSize, huge));
  EXPECT_EQ(connection.read(9 + kMaxMessageSize), serviceMessage(1, 0, kMaxMessageSize, huge));

  // A user message of exactly the limit is accepted.
  ByteArray largest = bytes({0x80, 0x80, 0x80, 0x08});
  largest.resize(4 + kMaxMessageSize, 0x11);
  connection.write(largest);
  ASSERT_TRUE(connection.listener.waitMessages(1));
  EXPECT_EQ(connection.listener.messagesSoFar().front().size(), kMaxMessageSize);

  connection.peer.close();
  ASSERT_TRUE(connection.listener.waitDisconnect());
  EXPECT_EQ(connection.listener.disconnectsSoFar(),
            std::vector<NetworkChannel::ErrorCode>{NetworkChannel::REMOTE_HOST_CLOSED});
}

TEST(ChannelFraming, OutgoingFramesCarryTheShortestPrefix) {
  RawPeerConnection connection;
  connection.onChannel([&] {
    connection.channel->send(ByteArray(127, 0x01), false);
    connection.channel->send(ByteArray(128, 0x02), false);
    return 0;
  });
  ByteArray first = connection.read(1 + 127);
  EXPECT_EQ(first.front(), 0x7F);
  ByteArray second = connection.read(2 + 128);
  EXPECT_EQ(ByteArray(second.begin(), second.begin() + 2), bytes({0x80, 0x01}));
  ASSERT_TRUE(connection.listener.waiter.waitFor([&] { return connection.listener.written == 2; }));
}

TEST(ChannelFraming, EmptyOutgoingMessageEndsTheConnection) {
  RawPeerConnection connection;
  connection.onChannel([&] {
    connection.channel->send({}, false);
    return 0;
  });
  ASSERT_TRUE(connection.listener.waitDisconnect());
  EXPECT_EQ(connection.listener.disconnectsSoFar(),
            std::vector<NetworkChannel::ErrorCode>{NetworkChannel::INVALID_PROTOCOL});
}

TEST(ChannelFraming, PausedChannelAnswersPingsHoldsOneMessageThenStopsReading) {
  RawPeerConnection connection(/*resume=*/false);
  // Before the first resume nothing is read.
  connection.onChannel([&] {
    connection.channel->resume();
    connection.channel->pause();
    return 0;
  });
  const ByteArray ping = serviceMessage(1, 1, 1, bytes({7}));
  const ByteArray pong = serviceMessage(1, 0, 1, bytes({7}));
  connection.write(ping);
  EXPECT_EQ(connection.read(pong.size()), pong);

  connection.write(bytes({2, 'a', 'b'}));
  connection.write(serviceMessage(1, 1, 1, bytes({8})));
  // The held message blocks reading: the second ping is answered only after resume.
  connection.write(ping);
  EXPECT_TRUE(connection.listener.messagesSoFar().empty());
  connection.onChannel([&] {
    connection.channel->resume();
    return 0;
  });
  EXPECT_EQ(connection.read(pong.size()), serviceMessage(1, 0, 1, bytes({8})));
  EXPECT_EQ(connection.read(pong.size()), pong);
  ASSERT_TRUE(connection.listener.waitMessages(1));
  EXPECT_EQ(connection.listener.messagesSoFar().front(), bytes({'a', 'b'}));
}

TEST(ChannelErrors, NamesEveryCode) {
  EXPECT_EQ(NetworkChannel::errorToString(NetworkChannel::SUCCESS), "SUCCESS (1)");
  EXPECT_EQ(NetworkChannel::errorToString(NetworkChannel::ADDRESS_NOT_AVAILABLE),
            "ADDRESS_NOT_AVAILABLE (10)");
  EXPECT_EQ(NetworkChannel::errorToString(NetworkChannel::UNKNOWN), "UNKNOWN (0)");
  EXPECT_EQ(NetworkChannel::errorToString(NetworkChannel::CONNECT_FAILED), "UNKNOWN (11)");
  EXPECT_EQ(NetworkChannel::errorToString(static_cast<NetworkChannel::ErrorCode>(12)),
            "UNKNOWN (12)");
}

}  // namespace
}  // namespace base
