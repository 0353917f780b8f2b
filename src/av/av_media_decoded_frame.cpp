#include "av/av_media_decoded_frame.h"

#include <utility>

AVMediaDecodedAudioFrame::AVMediaDecodedAudioFrame(const AVMediaDecodedAudioFrame& other)
    : track(other.track),
      nativeFrame(other.nativeFrame),
      raw(other.raw),
      format(other.format),
      sampleRate(other.sampleRate),
      channels(other.channels),
      samples(other.samples),
      lineSizes(other.lineSizes),
      planes(other.planes),
      planeBytes(other.planeBytes),
      pts(other.pts) {
  repointPlanes();
}

AVMediaDecodedAudioFrame& AVMediaDecodedAudioFrame::operator=(
    const AVMediaDecodedAudioFrame& other) {
  if (this != &other) {
    AVMediaDecodedAudioFrame copy(other);
    *this = std::move(copy);
  }
  return *this;
}

AVMediaDecodedAudioFrame::AVMediaDecodedAudioFrame(AVMediaDecodedAudioFrame&& other) noexcept
    : track(other.track),
      nativeFrame(other.nativeFrame),
      raw(std::move(other.raw)),
      format(other.format),
      sampleRate(other.sampleRate),
      channels(other.channels),
      samples(other.samples),
      lineSizes(other.lineSizes),
      planes(other.planes),
      planeBytes(std::move(other.planeBytes)),
      pts(other.pts) {
  repointPlanes();
}

AVMediaDecodedAudioFrame& AVMediaDecodedAudioFrame::operator=(
    AVMediaDecodedAudioFrame&& other) noexcept {
  track = other.track;
  nativeFrame = other.nativeFrame;
  raw = std::move(other.raw);
  format = other.format;
  sampleRate = other.sampleRate;
  channels = other.channels;
  samples = other.samples;
  lineSizes = other.lineSizes;
  planes = other.planes;
  planeBytes = std::move(other.planeBytes);
  pts = other.pts;
  repointPlanes();
  return *this;
}

void AVMediaDecodedAudioFrame::repointPlanes() {
  for (std::size_t i = 0; i < planes.size(); ++i) {
    if (!planeBytes[i].isEmpty()) {
      planes[i] = reinterpret_cast<std::uint8_t*>(planeBytes[i].data());
    }
  }
}
