#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "capture/PacketHelpers.h"
#include "capture/PacketQueue.h"

extern "C" {
#include <libavcodec/packet.h>
}

using namespace vidora::capture;

namespace {

vidora::media::PacketPtr MakePacket(int duration) {
  vidora::media::PacketPtr packet = PacketAlloc();
  EXPECT_EQ(av_new_packet(packet.get(), 16), 0);
  packet->duration = duration;
  return packet;
}

void EnqueueData(PacketQueue& queue, int duration) { queue.Enqueue(MakePacket(duration)); }

TEST(PacketQueue, FlushMarkersStartSerialsAndDurationIsTracked) {
  PacketQueue queue(AVMEDIA_TYPE_AUDIO);
  EXPECT_EQ(queue.GetSerial(), -1);
  queue.EnqueueFlushPkt();
  EXPECT_EQ(queue.GetSerial(), 0);
  EXPECT_EQ(queue.Count(), 1);
  EnqueueData(queue, 10);
  EnqueueData(queue, 15);
  EXPECT_EQ(queue.Duration(), 25);
  for (int kind : {kPacketFlush, kPacketData, kPacketData}) {
    const PacketNode node = queue.Dequeue();
    EXPECT_EQ(node.kind, kind);
    EXPECT_EQ(node.serial, 0);
  }
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_EQ(queue.Duration(), 0);
}

TEST(PacketQueue, DequeueTakesTheSerialCurrentWhenTaken) {
  PacketQueue queue(AVMEDIA_TYPE_AUDIO);
  queue.EnqueueFlushPkt();
  EnqueueData(queue, 1);
  queue.EnqueueFlushPkt();  // a seek after the packet was read
  const PacketNode node = queue.Dequeue();
  EXPECT_EQ(node.kind, kPacketFlush);
  EXPECT_EQ(node.serial, 1);
}

TEST(PacketQueue, DequeueBlocksUntilEnqueueOrClose) {
  PacketQueue queue(AVMEDIA_TYPE_VIDEO);
  auto taken = std::async(std::launch::async, [&] { return queue.Dequeue(); });
  EXPECT_EQ(taken.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  queue.EnqueueEmptyPkt();
  PacketNode node = taken.get();
  EXPECT_EQ(node.kind, kPacketEmpty);

  auto aborted = std::async(std::launch::async, [&] { return queue.Dequeue(); });
  EXPECT_EQ(aborted.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  queue.Close();
  node = aborted.get();
  EXPECT_EQ(node.kind, kPacketAbort);
  EXPECT_EQ(node.packet, nullptr);
  node = queue.Dequeue();  // a closed queue never blocks
  EXPECT_EQ(node.kind, kPacketAbort);
}

TEST(PacketQueue, CancelFlagEndsAWaitOnAnOpenQueue) {
  PacketQueue queue(AVMEDIA_TYPE_VIDEO);
  std::atomic<bool> cancel{false};
  auto taken = std::async(std::launch::async, [&] { return queue.Dequeue(&cancel); });
  cancel = true;
  queue.WakeWaiters();
  const PacketNode node = taken.get();
  EXPECT_EQ(node.kind, kPacketAbort);
}

TEST(PacketQueue, CheckListClonesVideoDataPacketsOnly) {
  PacketQueue video(AVMEDIA_TYPE_VIDEO);
  video.EnqueueFlushPkt();
  EnqueueData(video, 1);
  EnqueueData(video, 2);
  video.EnqueueEmptyPkt();
  video.Clear();  // keeps the check list and the serial
  EXPECT_EQ(video.GetSerial(), 0);
  const vidora::media::PacketPtr first = video.GetCheckPacket();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->duration, 1);
  video.DisableCheckList();
  EXPECT_EQ(video.GetCheckPacket(), nullptr);
  EnqueueData(video, 3);
  EXPECT_EQ(video.GetCheckPacket(), nullptr);

  PacketQueue audio(AVMEDIA_TYPE_AUDIO);
  EnqueueData(audio, 1);
  EXPECT_EQ(audio.GetCheckPacket(), nullptr);
}

TEST(PacketQueue, CheckListWaitTakesAQueuedPacketAndEndsOnCancel) {
  PacketQueue video(AVMEDIA_TYPE_VIDEO);
  std::atomic<bool> cancel{false};
  auto wait = [&] { return video.WaitCheckPacket(std::chrono::hours(1), &cancel); };
  auto taken = std::async(std::launch::async, wait);
  EnqueueData(video, 7);
  const vidora::media::PacketPtr packet = taken.get();
  ASSERT_NE(packet.get(), nullptr);
  EXPECT_EQ(packet->duration, 7);

  auto cancelled = std::async(std::launch::async, wait);
  cancel = true;
  video.WakeWaiters();
  EXPECT_EQ(cancelled.get().get(), nullptr);
  EXPECT_EQ(video.Count(), 1) << "the queued packet itself stays for the decoder";
}

}  // namespace
