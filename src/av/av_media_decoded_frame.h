#ifndef ZEPH_AV_AV_MEDIA_DECODED_FRAME_H
#define ZEPH_AV_AV_MEDIA_DECODED_FRAME_H

#include <QByteArray>
#include <QMetaType>

#include <array>
#include <cstdint>

// A decoded video picture. With source 1 it refers to a frame the media core holds, which
// must be given back exactly once (the player's releaseVideoFrame); its planes stay valid
// until then.
struct AVMediaDecodedVideoFrame {
  int source = 0;  // 1: a media core frame to give back; 0: empty
  void* nativeFrame = nullptr;
  int nativeKind = -1;  // -1 none, 0 software frame, 2 platform pixel buffer
  int nativePixelFormat = -1;
  void* nativeHandle = nullptr;
  std::int64_t nativeReserved0 = 0;
  int nativeReserved1 = 0;
  int pixelFormat = -1;
  int width = 0;
  int height = 0;
  int colorRange = 0;
  int colorPrimaries = 0;
  int colorTransfer = 0;
  int colorSpace = 0;
  int chromaLocation = 0;
  std::array<int, 8> lineSizes{};
  int reserved = 0;
  std::array<std::uint8_t*, 8> planes{};
  QByteArray ownedBytes;
  std::int64_t reserved64a = 0;
  std::int64_t reserved64b = -1;
  std::int64_t reserved64c = 0;
  std::int64_t pts = 0;
};

// A decoded audio block, copied out of the media core at once. Copies and moves point the
// plane pointers at their own byte arrays.
struct AVMediaDecodedAudioFrame {
  AVMediaDecodedAudioFrame() = default;
  AVMediaDecodedAudioFrame(const AVMediaDecodedAudioFrame& other);
  AVMediaDecodedAudioFrame& operator=(const AVMediaDecodedAudioFrame& other);
  AVMediaDecodedAudioFrame(AVMediaDecodedAudioFrame&& other) noexcept;
  AVMediaDecodedAudioFrame& operator=(AVMediaDecodedAudioFrame&& other) noexcept;

  // Points every non-empty plane pointer at the byte array of the same index.
  void repointPlanes();

  int track = 0;
  void* nativeFrame = nullptr;
  QByteArray raw;
  int format = -1;
  int sampleRate = 0;
  int channels = 0;
  int samples = 0;
  std::array<int, 8> lineSizes{};
  std::array<std::uint8_t*, 8> planes{};
  std::array<QByteArray, 8> planeBytes;
  std::int64_t pts = 0;
};

// A packet a receiver pushes: kind 0 a whole packet, 1 a chunk of an elementary stream.
struct AVMediaVideoInput {
  int kind = 0;
  QByteArray data;
};

struct AVMediaAudioInput {
  int track = 0;
  QByteArray data;
  std::int64_t timestamp = 0;
};

Q_DECLARE_METATYPE(AVMediaDecodedVideoFrame)

#endif  // ZEPH_AV_AV_MEDIA_DECODED_FRAME_H
