// Our kit's RTMP protocol pieces: AMF0, chunking, the publish dialogue and FLV tags.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>

#include "rtmp/kit/amf0.h"
#include "rtmp/kit/flv_frame_reader.h"
#include "rtmp/kit/rtmp_chunk_reader.h"
#include "rtmp/kit/rtmp_server_protocol.h"

namespace {

using namespace zephcastlane::kit;
using Bytes = std::vector<uint8_t>;

Bytes Encode(const std::vector<Amf0Value>& values) {
  Bytes out;
  for (const auto& value : values) EncodeAmf0(value, out);
  return out;
}

TEST(Amf0, CommandValuesRoundTrip) {
  const std::vector<Amf0Value> values = {
      Amf0Value::String("connect"), Amf0Value::Number(1),
      Amf0Value::Object({{"app", Amf0Value::String("live")}, {"fpad", Amf0Value::Boolean(false)}}),
      Amf0Value::Null(), Amf0Value::Undefined()};
  const Bytes wire = Encode(values);
  auto decoded = DecodeAmf0(wire.data(), wire.size());
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->size(), values.size());
  EXPECT_EQ((*decoded)[0].text, "connect");
  EXPECT_EQ((*decoded)[1].number, 1);
  ASSERT_NE((*decoded)[2].find("app"), nullptr);
  EXPECT_EQ((*decoded)[2].find("app")->text, "live");
  EXPECT_EQ((*decoded)[4].type, Amf0Value::Type::kUndefined);
  EXPECT_EQ(Encode(*decoded), wire);
}

TEST(Amf0, MalformedInputIsRefused) {
  Bytes deep;
  for (int i = 0; i <= kAmf0MaxDepth + 1; ++i) deep.insert(deep.end(), {0x03, 0x00, 0x01, 'a'});
  const struct {
    const char* name;
    Bytes wire;
  } cases[] = {
      {"truncated number", {0x00, 0x40, 0x00}},
      {"string longer than the data", {0x02, 0x00, 0x10, 'a'}},
      {"unknown marker", {0x11}},
      {"object without end", {0x03, 0x00, 0x01, 'a', 0x05}},
      {"strict array count past the data", {0x0A, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"nested past the depth limit", deep},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeAmf0(c.wire.data(), c.wire.size()).has_value()) << c.name;
}

// One message through the writer and the reader, in pieces of every size.
TEST(RtmpChunks, MessagesSurviveChunkingAndArbitrarySplits) {
  Bytes payload(1000);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7);
  RtmpChunkWriter writer;
  Bytes wire;
  writer.write(6, 9, 1, 0x1234567, payload, wire);  // extended time stamp, 8 chunks of 128
  writer.write(6, 9, 1, 40, payload, wire);
  for (size_t piece : {1u, 3u, 128u, 5000u}) {
    std::vector<RtmpMessage> messages;
    RtmpChunkReader reader([&](RtmpMessage&& message) { messages.push_back(std::move(message)); });
    for (size_t offset = 0; offset < wire.size(); offset += piece) {
      ASSERT_TRUE(reader.feed(wire.data() + offset, std::min(piece, wire.size() - offset)));
    }
    ASSERT_EQ(messages.size(), 2u) << piece;
    EXPECT_EQ(messages[0].timestamp, 0x1234567u);
    EXPECT_EQ(messages[1].timestamp, 40u);
    EXPECT_EQ(messages[0].type, 9);
    EXPECT_EQ(messages[0].payload, payload);
    EXPECT_EQ(messages[1].payload, payload);
  }
}

// A type-3 chunk that starts a message repeats the previous header's time field as a delta,
// also right after a full header and also when that field is extended.
TEST(RtmpChunks, TypeThreeMessagesAdvanceByThePreviousTimeField) {
  const struct {
    const char* name;
    Bytes wire;
    std::vector<uint32_t> timestamps;
  } cases[] = {
      {"after a full header",
       {0x04, 0, 0, 40, 0, 0, 1, 9, 1, 0, 0, 0, 0xAA, 0xC4, 0xBB, 0xC4, 0xCC},
       {40, 80, 120}},
      {"after a delta header",
       {0x04, 0, 0, 0, 0, 0, 1, 9, 1, 0, 0, 0, 0xAA, 0x84, 0, 0, 23, 0xBB, 0xC4, 0xCC},
       {0, 23, 46}},
      {"after an extended full header",
       {0x04, 0xFF, 0xFF, 0xFF, 0, 0, 1, 9, 1, 0, 0, 0, 1, 0, 0, 0, 0xAA, 0xC4, 1, 0, 0, 0, 0xBB},
       {0x1000000, 0x2000000}},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> timestamps;
    RtmpChunkReader reader([&](RtmpMessage&& message) { timestamps.push_back(message.timestamp); });
    ASSERT_TRUE(reader.feed(c.wire.data(), c.wire.size())) << c.name;
    EXPECT_EQ(timestamps, c.timestamps) << c.name;
  }
}

TEST(RtmpChunks, OutOfBoundsStreamsFailTheReader) {
  auto fails = [](const Bytes& wire) {
    RtmpChunkReader reader([](RtmpMessage&&) {});
    return !reader.feed(wire.data(), wire.size());
  };
  // Set chunk size (type 1) to 0 and to more than we accept.
  EXPECT_TRUE(fails({0x02, 0, 0, 0, 0, 0, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(fails({0x02, 0, 0, 0, 0, 0, 4, 1, 0, 0, 0, 0, 0x10, 0, 0, 0}));
  // A chunk stream that starts without a full header.
  EXPECT_TRUE(fails({0x43, 0, 0, 0, 0, 0, 4, 9}));
  // Too many chunk streams at once, each with a message in progress (two-byte basic headers).
  Bytes many;
  for (uint32_t id = 64; id < 64 + kRtmpMaxChunkStreams + 1; ++id) {
    many.insert(many.end(), {0x00, static_cast<uint8_t>(id - 64), 0, 0, 0, 0, 0, 200, 9, 1, 0, 0, 0});
    many.insert(many.end(), 128, 0xAB);
  }
  EXPECT_TRUE(fails(many));
  // 16 MiB messages started on many streams: the buffered total is bounded.
  Bytes huge;
  for (uint8_t id = 3; id < 40; ++id) {
    huge.insert(huge.end(), {id, 0, 0, 0, 0xFF, 0xFF, 0xFF, 9, 1, 0, 0, 0});
    huge.insert(huge.end(), 128, 0xCD);
  }
  EXPECT_TRUE(fails(huge));
}

// A scripted publisher: handshake, connect, createStream, publish.
class ScriptedPublisher {
 public:
  explicit ScriptedPublisher(RtmpServerProtocol::PublishAnswer answer)
      : protocol_({[this](const Bytes& bytes) { sent_.insert(sent_.end(), bytes.begin(), bytes.end()); },
                   [this, answer](const std::string& app, const std::string& stream) {
                     app_ = app;
                     stream_ = stream;
                     return answer;
                   },
                   {}, [this](const RtmpMessage& message) { media_.push_back(message); }}) {}

  bool Handshake() {
    Bytes c0c1(1 + 1536, 0x5A);
    c0c1[0] = 3;
    if (!protocol_.feed(c0c1.data(), c0c1.size())) return false;
    if (sent_.size() != 1 + 2 * 1536 || !std::equal(c0c1.begin() + 1, c0c1.end(), sent_.begin() + 1 + 1536)) {
      return false;  // S2 must echo C1
    }
    Bytes c2(1536, 0);
    sent_.clear();
    return protocol_.feed(c2.data(), c2.size());
  }
  bool Command(uint32_t streamId, const std::vector<Amf0Value>& values) {
    Bytes wire;
    writer_.write(3, 20, streamId, 0, Encode(values), wire);
    return protocol_.feed(wire.data(), wire.size());
  }
  bool Message(uint8_t type, uint32_t timestamp, const Bytes& payload) {
    Bytes wire;
    writer_.write(4, type, 1, timestamp, payload, wire);
    return protocol_.feed(wire.data(), wire.size());
  }
  bool Publish() {
    if (!Handshake()) return false;
    const std::vector<Amf0Value> connect = {Amf0Value::String("connect"), Amf0Value::Number(1),
                                            Amf0Value::Object({{"app", Amf0Value::String("live")}})};
    const std::vector<Amf0Value> publish = {Amf0Value::String("publish"), Amf0Value::Number(2), Amf0Value::Null(),
                                            Amf0Value::String("tp0042"), Amf0Value::String("live")};
    return Command(0, connect) && Command(1, publish);
  }
  std::string Sent() const { return std::string(sent_.begin(), sent_.end()); }

  RtmpServerProtocol protocol_;
  RtmpChunkWriter writer_;
  Bytes sent_;
  std::vector<RtmpMessage> media_;
  std::string app_;
  std::string stream_;
};

TEST(RtmpServerProtocol, PublishIsAnsweredWithStartOrTheRefusalText) {
  for (const bool accepted : {true, false}) {
    ScriptedPublisher client({accepted, accepted ? "" : "This RTMP stream is blocked"});
    ASSERT_TRUE(client.Handshake());
    ASSERT_TRUE(client.Command(0, {Amf0Value::String("connect"), Amf0Value::Number(1),
                                   Amf0Value::Object({{"app", Amf0Value::String("live?x=1")}})}));
    EXPECT_NE(client.Sent().find("NetConnection.Connect.Success"), std::string::npos);
    ASSERT_TRUE(client.Command(0, {Amf0Value::String("createStream"), Amf0Value::Number(2), Amf0Value::Null()}));
    const bool open = client.Command(1, {Amf0Value::String("publish"), Amf0Value::Number(3), Amf0Value::Null(),
                                         Amf0Value::String("tp0042?token=9"), Amf0Value::String("live")});
    EXPECT_EQ(open, accepted) << "a refusal closes the connection";
    EXPECT_EQ(client.app_, "live");
    EXPECT_EQ(client.stream_, "tp0042");
    if (accepted) {
      EXPECT_NE(client.Sent().find("NetStream.Publish.Start"), std::string::npos);
      EXPECT_TRUE(client.protocol_.publishing());
    } else {
      EXPECT_NE(client.Sent().find("This RTMP stream is blocked"), std::string::npos);
    }
  }
}

TEST(RtmpServerProtocol, PlayIsRefusedAndABadVersionEndsTheHandshake) {
  ScriptedPublisher player({true, ""});
  ASSERT_TRUE(player.Handshake());
  EXPECT_FALSE(player.Command(1, {Amf0Value::String("play"), Amf0Value::Number(4), Amf0Value::Null(),
                                  Amf0Value::String("tp0042")}));
  EXPECT_NE(player.Sent().find("NetStream.Play.Failed"), std::string::npos);

  ScriptedPublisher old({true, ""});
  Bytes c0c1(1 + 1536, 0);
  c0c1[0] = 6;  // encrypted RTMP
  EXPECT_FALSE(old.protocol_.feed(c0c1.data(), c0c1.size()));
}

// Relays and some encoders pack several FLV tags into one aggregate message (type 22).
TEST(RtmpServerProtocol, AggregateMessagesDeliverTheirMediaInOrder) {
  const auto tag = [](uint8_t type, uint32_t timestamp, const Bytes& data) {
    Bytes out = {type, 0, 0, static_cast<uint8_t>(data.size()), static_cast<uint8_t>(timestamp >> 16),
                 static_cast<uint8_t>(timestamp >> 8), static_cast<uint8_t>(timestamp),
                 static_cast<uint8_t>(timestamp >> 24), 0, 0, 0};
    out.insert(out.end(), data.begin(), data.end());
    const uint32_t back = static_cast<uint32_t>(11 + data.size());
    out.insert(out.end(), {0, 0, 0, static_cast<uint8_t>(back)});
    return out;
  };
  Bytes aggregate = tag(9, 1000, {0x17, 1, 0, 0, 0});
  const Bytes audio = tag(8, 1023, {0xAF, 1, 0x21});
  const Bytes video = tag(9, 1040, {0x27, 1, 0, 0, 0});
  aggregate.insert(aggregate.end(), audio.begin(), audio.end());
  aggregate.insert(aggregate.end(), video.begin(), video.end());

  ScriptedPublisher client({true, ""});
  ASSERT_TRUE(client.Publish());
  ASSERT_TRUE(client.Message(22, 5000, aggregate));
  ASSERT_EQ(client.media_.size(), 3u);
  const struct {
    uint8_t type;
    uint32_t timestamp;
    uint8_t first;
  } expected[] = {{9, 5000, 0x17}, {8, 5023, 0xAF}, {9, 5040, 0x27}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(client.media_[i].type, expected[i].type) << i;
    EXPECT_EQ(client.media_[i].timestamp, expected[i].timestamp) << i;
    EXPECT_EQ(client.media_[i].payload.front(), expected[i].first) << i;
  }

  ScriptedPublisher truncated({true, ""});
  ASSERT_TRUE(truncated.Publish());
  Bytes cut(aggregate.begin(), aggregate.end() - 3);
  EXPECT_FALSE(truncated.Message(22, 0, cut)) << "a tag running past the aggregate closes the connection";
}

// Metadata ids come from the publisher as doubles; only the tag field's ids name a codec.
TEST(FlvFrameReader, MetadataCodecIdsAreTheTagFieldsIdsOnly) {
  const struct {
    double number;
    std::optional<int> id;
  } cases[] = {{7, 7},           {10, 10},         {0, 0},
               {15, 15},         {16, std::nullopt}, {1635148593, std::nullopt} /* 'avc1' */,
               {7.5, std::nullopt}, {-1, std::nullopt}, {1e300, std::nullopt},
               {std::numeric_limits<double>::quiet_NaN(), std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(FlvFrameReader::MetadataCodecId(c.number), c.id) << c.number;
}

Bytes AvcConfig() {
  // avcC: version, profile, compat, level, length size 4, one SPS (3 bytes), one PPS (2 bytes).
  return {1, 0x64, 0, 0x1F, 0xFF, 0xE1, 0, 3, 0x67, 0xAA, 0xBB, 1, 0, 2, 0x68, 0xCC};
}

TEST(FlvFrameReader, VideoTagsBecomeAnnexBFrames) {
  FlvFrameReader reader;
  Bytes header = {0x17, 0, 0, 0, 0};
  Bytes config = header;
  const Bytes avcc = AvcConfig();
  config.insert(config.end(), avcc.begin(), avcc.end());
  auto sets = reader.readVideo(config.data(), config.size(), 0);
  ASSERT_TRUE(sets.has_value());
  ASSERT_EQ(sets->size(), 2u);
  EXPECT_EQ((*sets)[0].data, (Bytes{0, 0, 0, 1, 0x67, 0xAA, 0xBB}));
  EXPECT_EQ((*sets)[1].data, (Bytes{0, 0, 0, 1, 0x68, 0xCC}));
  EXPECT_EQ((*sets)[0].flags, kFrameConfig);

  // A key frame with two NAL units and a composition time of -40 at time stamp 100.
  Bytes picture = {0x17, 1, 0xFF, 0xFF, 0xD8, 0, 0, 0, 2, 0x65, 0x01, 0, 0, 0, 1, 0x06};
  auto frames = reader.readVideo(picture.data(), picture.size(), 100);
  ASSERT_TRUE(frames.has_value());
  ASSERT_EQ(frames->size(), 1u);
  EXPECT_EQ((*frames)[0].data, (Bytes{0, 0, 0, 1, 0x65, 0x01, 0, 0, 0, 1, 0x06}));
  EXPECT_EQ((*frames)[0].dts, 100u);
  EXPECT_EQ((*frames)[0].pts, 60u);
  EXPECT_EQ((*frames)[0].flags, kFrameKey);
  EXPECT_EQ((*frames)[0].prefixSize, 4u);

  Bytes overrun = {0x27, 1, 0, 0, 0, 0, 0, 0, 9, 0x41};  // NAL length past the end
  EXPECT_FALSE(reader.readVideo(overrun.data(), overrun.size(), 140).has_value());
  Bytes brokenConfig = {0x17, 0, 0, 0, 0, 1, 0x64, 0, 0x1F, 0xFF, 0xE1, 0, 9, 0x67};
  EXPECT_FALSE(reader.readVideo(brokenConfig.data(), brokenConfig.size(), 0).has_value());
}

TEST(FlvFrameReader, HevcCodec12UsesItsOwnConfigurationRecord) {
  FlvFrameReader reader;
  Bytes tag = {0x1C, 0, 0, 0, 0};
  Bytes record(22, 0);
  record[0] = 1;
  record[21] = 0x03;  // length size 4
  record.push_back(1);  // one array
  record.insert(record.end(), {0x20, 0, 1, 0, 2, 0x40, 0x01});  // one VPS
  tag.insert(tag.end(), record.begin(), record.end());
  auto sets = reader.readVideo(tag.data(), tag.size(), 0);
  ASSERT_TRUE(sets.has_value());
  ASSERT_EQ(sets->size(), 1u);
  EXPECT_EQ((*sets)[0].codec, kCodecH265);
  EXPECT_EQ((*sets)[0].data, (Bytes{0, 0, 0, 1, 0x40, 0x01}));
}

TEST(FlvFrameReader, AudioTagsByCodec) {
  FlvFrameReader reader;
  Bytes raw = {0xAF, 1, 0x21, 0x10};
  auto early = reader.readAudio(raw.data(), raw.size(), 0);
  ASSERT_TRUE(early.has_value());
  EXPECT_TRUE(early->empty()) << "no AAC frame before its AudioSpecificConfig";
  Bytes asc = {0xAF, 0, 0x12, 0x10};  // AAC LC, 44.1 kHz, stereo
  ASSERT_TRUE(reader.readAudio(asc.data(), asc.size(), 0).has_value());
  auto aac = reader.readAudio(raw.data(), raw.size(), 23);
  ASSERT_TRUE(aac.has_value() && aac->size() == 1);
  const MediaFrame& frame = (*aac)[0];
  EXPECT_EQ(frame.codec, kCodecAAC);
  EXPECT_EQ(frame.prefixSize, 7u);
  EXPECT_EQ(frame.data, (Bytes{0xFF, 0xF1, 0x50, 0x80, 0x01, 0x3F, 0xFC, 0x21, 0x10}));
  EXPECT_EQ(frame.dts, 23u);

  const struct {
    uint8_t header;
    int codec;
  } passThrough[] = {{0x72, kCodecG711A}, {0x82, kCodecG711U}, {0x2F, kCodecFlvAudioBase + 2}};
  for (const auto& c : passThrough) {
    Bytes tag = {c.header, 0xD5, 0x55};
    auto frames = reader.readAudio(tag.data(), tag.size(), 5);
    ASSERT_TRUE(frames.has_value() && frames->size() == 1);
    EXPECT_EQ((*frames)[0].codec, c.codec);
    EXPECT_EQ((*frames)[0].data, (Bytes{0xD5, 0x55}));
  }
  EXPECT_EQ(KitCodecName(kCodecFlvAudioBase + 2), "flv-audio-2");
}

}  // namespace
