#ifndef VIDORA_DECODER_PUSH_DECODER_H
#define VIDORA_DECODER_PUSH_DECODER_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "media/av_ptr.h"
#include "vidora/vidora_decoder.h"

namespace vidora::decoder {

class FrameSlots;
class StallBookkeeping;

// What the push-mode objects share with their decoder handle.
struct PushContext {
  FrameSlots& slots;
  StallBookkeeping& stalls;
  std::atomic<bool>& software_frames;
  // The feeder queue's figures, readable without a lock (Decoder_GetCacheSize/Count).
  std::atomic<int64_t>& queued_bytes;
  std::atomic<int64_t>& queued_packets;
};

// Push mode of a decoder handle: the codec context and parser of the open
// stream, the bounded feeder queue and the feeder thread that decodes it into the slot of
// the stream's media type.
class PushDecoder {
 public:
  // The feeder queue holds at most this many packets or bytes. A push that finds the queue
  // full is refused with AVERROR(EAGAIN) and queues nothing; the host retries later or
  // drops the packet itself (it is the one that knows where the next key frame is).
  static constexpr int64_t kMaxQueuedPackets = 4096;
  static constexpr int64_t kMaxQueuedBytes = int64_t{64} << 20;
  // FFmpeg's input padding after the parse buffer's data.
  static constexpr int kPadding = 64;

  PushDecoder(const PushContext& context, uint32_t media_type);
  ~PushDecoder();
  PushDecoder(const PushDecoder&) = delete;
  PushDecoder& operator=(const PushDecoder&) = delete;

  // Codec set-up with or without hardware: 0, -1 codec id 0, -2 no decoder, no context or
  // the codec did not open.
  int setUpCodec(const LM_DecoderStreamParams& params, bool hardware);
  // Closes the parser, frees the codec context and releases the hardware device.
  void releaseCodec();
  bool hasCodec() const { return codec_ != nullptr; }
  bool hasParser() const { return parser_ != nullptr; }

  // Starts the feeder thread.
  void start();
  // Stops the feeder after it has decoded every packet still queued, then empties the
  // queue and the parse buffer (the push objects' share of Decoder_Close).
  void stop();

  int sendPacket(const void* data, int32_t size);
  int sendStream(const char* data, int32_t size);
  int sendEndOfStream();
  void flush();

  // Tests: a paused feeder takes nothing from the queue, so the queue fills. Stopping the
  // feeder ends the pause.
  void pauseFeederForTesting(bool paused);

 private:
  enum class Enqueue { kIfRoom, kAlways };
  int enqueueCopy(const uint8_t* data, int size, Enqueue mode);
  bool queueFull() const;
  void clearQueueLocked();
  void resetParseBufferLocked();
  int parseLocked(int* result);

  void feederLoop();
  void decodePacket(AVPacket* packet, bool draining);  // codec lock held
  void drain();                         // codec lock held
  // Takes the frames the codec has ready; while draining, waits for free records.
  // Returns the last receive result.
  int receiveFrames(bool draining);     // codec lock held
  void deliver(media::FramePtr frame, bool draining);

  const PushContext context_;
  const uint32_t media_type_;

  // Codec lock: every use of the codec context and the parser.
  std::mutex codec_mutex_;
  media::CodecContextPtr codec_;
  media::ParserPtr parser_;
  media::BufferRefPtr hardware_device_;
  int parser_codec_id_ = 0;

  // Parse lock: the bytes Decoder_SendStream received and the parser has not consumed,
  // always followed by kPadding zero bytes.
  std::mutex parse_mutex_;
  std::vector<uint8_t> parse_buffer_;
  size_t parse_length_ = 0;

  // Feeder lock: the queue and the feeder's requests.
  std::mutex feeder_mutex_;
  std::condition_variable feeder_condition_;
  std::deque<media::PacketPtr> queue_;
  // Written under the feeder lock; atomic so the drain's wait can read it under the frame
  // lock without taking the feeder lock.
  std::atomic<bool> running_{false};
  bool end_of_stream_requested_ = false;
  bool draining_ = false;  // the feeder took the end-of-stream request
  bool paused_for_testing_ = false;

  // Serialises the host's calls (push, end of stream, flush, stop) with each other, so a
  // push can never slip in behind an end of stream that the feeder has already taken.
  std::mutex control_mutex_;
  std::thread feeder_;
  // Pushes after end of stream are refused until a flush re-arms the decoder.
  std::atomic<bool> input_closed_{false};
  // The feeder waits for free records only while draining and while this is clear.
  std::atomic<bool> drain_interrupted_{false};
};

}  // namespace vidora::decoder

#endif  // VIDORA_DECODER_PUSH_DECODER_H
