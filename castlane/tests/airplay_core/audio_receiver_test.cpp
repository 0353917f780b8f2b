// The audio reorder buffer, RTP time extension, resent packets and volume mapping.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "airplay/core/audio_packet.h"
#include "airplay/core/raop_ntp.h"
#include "airplay/core/raop_buffer.h"
#include "airplay/core/raop_rtp.h"

namespace zephcastlane::airplay_core {
namespace {

const crypto::Key16 kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const crypto::Key16 kIv = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

// An RTP packet whose payload is `plain` encrypted the way senders do: whole blocks under
// AES-CBC with the stream IV, the tail in the clear.
std::vector<std::uint8_t> Packet(std::uint16_t seqnum, const std::vector<std::uint8_t>& plain) {
  std::vector<std::uint8_t> packet = {0x80, 0x60, static_cast<std::uint8_t>(seqnum >> 8),
                                      static_cast<std::uint8_t>(seqnum), 0, 0, 0, 1, 0, 0, 0, 0};
  const std::size_t whole = plain.size() - plain.size() % 16;
  std::vector<std::uint8_t> cipher(plain.size());
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, kKey.data(), kIv.data());
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  int written = 0;
  if (whole) EVP_EncryptUpdate(ctx, cipher.data(), &written, plain.data(), static_cast<int>(whole));
  EVP_CIPHER_CTX_free(ctx);
  std::copy(plain.begin() + whole, plain.end(), cipher.begin() + whole);
  packet.insert(packet.end(), cipher.begin(), cipher.end());
  return packet;
}

std::vector<std::uint8_t> Payload(std::uint8_t fill, std::size_t size) {
  std::vector<std::uint8_t> payload(size);
  for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<std::uint8_t>(fill + i);
  return payload;
}

class RaopBufferTest : public ::testing::Test {
 protected:
  int Enqueue(std::uint16_t seqnum, std::size_t size = 32) {
    const auto packet = Packet(seqnum, Payload(static_cast<std::uint8_t>(seqnum), size));
    return buffer_->Enqueue(packet.data(), packet.size(), 0, seqnum);
  }
  std::vector<std::uint16_t> Drain(bool resends) {
    std::vector<std::uint16_t> out;
    RaopBuffer::Frame frame;
    while (buffer_->Dequeue(resends, &frame)) out.push_back(frame.seqnum);
    return out;
  }
  CoreLogger logger_;
  std::unique_ptr<RaopBuffer> buffer_ = RaopBuffer::Create(logger_, kKey, kIv);
};

TEST_F(RaopBufferTest, PayloadDecryptsWholeBlocksAndKeepsTheTailClear) {
  const auto plain = Payload(0x40, 35);
  const auto packet = Packet(7, plain);
  ASSERT_EQ(buffer_->Enqueue(packet.data(), packet.size(), 0, 0), 1);
  EXPECT_EQ(buffer_->Enqueue(packet.data(), packet.size(), 0, 0), 0) << "duplicate";
  RaopBuffer::Frame frame;
  ASSERT_TRUE(buffer_->Dequeue(false, &frame));
  EXPECT_EQ(frame.payload, plain);
  // Every packet starts a new chain: the same packet again decrypts the same way.
  ASSERT_EQ(buffer_->Enqueue(Packet(8, plain).data(), packet.size(), 0, 0), 1);
  ASSERT_TRUE(buffer_->Dequeue(false, &frame));
  EXPECT_EQ(frame.payload, plain);
}

TEST_F(RaopBufferTest, RefusesPacketsOfImpossibleSize) {
  std::vector<std::uint8_t> tiny(11, 0), huge(kMaxAudioPacket + 1, 0);
  EXPECT_EQ(buffer_->Enqueue(tiny.data(), tiny.size(), 0, 0), -1);
  EXPECT_EQ(buffer_->Enqueue(huge.data(), huge.size(), 0, 0), -1);
}

TEST_F(RaopBufferTest, GapIsWaitedForAndRequestedWithResendsAndSkippedWithout) {
  Enqueue(100);
  Enqueue(101);
  Enqueue(104);
  EXPECT_EQ(Drain(true), (std::vector<std::uint16_t>{100, 101}));
  std::vector<std::pair<std::uint16_t, std::uint16_t>> requests;
  buffer_->HandleResends([&](std::uint16_t first, std::uint16_t count) { requests.emplace_back(first, count); });
  EXPECT_EQ(requests, (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{102, 2}}));
  Enqueue(102);
  EXPECT_EQ(Drain(true), (std::vector<std::uint16_t>{102})) << "103 is still awaited";
  EXPECT_EQ(Drain(false), (std::vector<std::uint16_t>{104})) << "without resends the gap is skipped";
}

TEST_F(RaopBufferTest, PacketFarAheadRestartsTheWindowAndLatePacketsAreIgnored) {
  Enqueue(65530);
  Enqueue(65532);
  ASSERT_EQ(Enqueue(static_cast<std::uint16_t>(65530 + 32)), 1);  // wraps to 26
  EXPECT_EQ(Drain(true), (std::vector<std::uint16_t>{26}));
  EXPECT_EQ(Enqueue(20), 0) << "behind the window";
}

TEST(RtpExtenderTest, FollowsTheShorterWayAroundTheCircle) {
  RtpExtender extender;
  EXPECT_EQ(extender.Extend(0xFFFFFF00u), 0x1FFFFFF00ull);
  EXPECT_EQ(extender.Extend(0x00000100u), 0x200000100ull) << "wraps forward";
  EXPECT_EQ(extender.Extend(0xFFFFFFF0u), 0x1FFFFFFF0ull) << "a late packet goes back";
  EXPECT_EQ(extender.first(), 0x1FFFFFF00ull);
}

// What the audio thread hands on, in order.
struct DeliveredSeqnums {
  std::mutex mutex;
  std::vector<std::uint16_t> seqnums;
  static void Record(void* cls, RaopNtp*, airplay_audio_frame* frame) {
    auto* self = static_cast<DeliveredSeqnums*>(cls);
    std::lock_guard lock(self->mutex);
    self->seqnums.push_back(frame->seqnum);
  }
  std::vector<std::uint16_t> Get() {
    std::lock_guard lock(mutex);
    return seqnums;
  }
};

TEST(AudioReceiverTest, ResentPacketWaitsForTheNextDataPacket) {
  DeliveredSeqnums delivered;
  RaopCallbacks callbacks;
  callbacks.cls = &delivered;
  callbacks.audio_process = &DeliveredSeqnums::Record;
  CoreLogger logger;
  logger.SetLevel(kLogError);
  auto ntp = RaopNtp::Create(logger, callbacks, "127.0.0.1", 4, 9, kTimingNtp, "sender");
  ASSERT_TRUE(ntp);
  auto rtp = RaopRtp::Create(logger, callbacks, ntp.get(), "127.0.0.1", 4, kKey, kIv);
  ASSERT_TRUE(rtp);

  const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(sender, reinterpret_cast<sockaddr*>(&local), sizeof(local)), 0);
  socklen_t length = sizeof(local);
  ::getsockname(sender, reinterpret_cast<sockaddr*>(&local), &length);
  std::uint16_t control_port = 0, data_port = 0;
  rtp->StartAudio(ntohs(local.sin_port), &control_port, &data_port, 8, 44100);
  ASSERT_GT(control_port, 0);
  ASSERT_GT(data_port, 0);
  auto send_to = [&](std::uint16_t port, const std::vector<std::uint8_t>& bytes) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    ::sendto(sender, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  };
  auto wait_for = [&](std::size_t count) {
    for (int i = 0; i < 100 && delivered.Get().size() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  send_to(control_port, {0x80, 0xD4, 0, 7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  for (std::uint16_t seqnum : {1, 2, 4}) send_to(data_port, Packet(seqnum, Payload(1, 32)));
  wait_for(2);
  std::vector<std::uint8_t> resent = {0x80, 0xD6, 0, 1};
  const auto inner = Packet(3, Payload(1, 32));
  resent.insert(resent.end(), inner.begin(), inner.end());
  send_to(control_port, resent);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(delivered.Get(), (std::vector<std::uint16_t>{1, 2})) << "the resent packet only fills the gap";
  send_to(data_port, Packet(5, Payload(1, 32)));
  wait_for(5);
  EXPECT_EQ(delivered.Get(), (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));
  rtp.reset();
  ::close(sender);
}

TEST(VolumeTest, SenderDecibelsMapToGain) {
  const struct {
    float db;
    float gain;
    bool invalid;
  } cases[] = {{-144.0f, 0.0f, false}, {-200.0f, 0.0f, true}, {3.0f, 1.0f, true},
               {-30.0f, 0.0f, false},  {0.0f, 1.0f, false},   {-15.0f, 0.5f, false}};
  for (const auto& c : cases) {
    bool invalid = false;
    EXPECT_FLOAT_EQ(VolumeDbToGain(c.db, &invalid), c.gain) << c.db;
    EXPECT_EQ(invalid, c.invalid) << c.db;
  }
}

}  // namespace
}  // namespace zephcastlane::airplay_core
