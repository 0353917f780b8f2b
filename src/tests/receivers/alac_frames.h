#ifndef ZEPH_TESTS_RECEIVERS_ALAC_FRAMES_H
#define ZEPH_TESTS_RECEIVERS_ALAC_FRAMES_H

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace receiver_test {

// Interleaved stereo 16-bit samples of a sine tone at 44100 Hz.
std::vector<std::int16_t> stereoTone(int frequency, int samples, int amplitude = 8000);

// One Apple Lossless frame of the interleaved stereo `samples` (at most 4096 per channel),
// made by FFmpeg's encoder. Empty on failure.
QByteArray encodeAlacFrame(const std::int16_t* samples, int samplesPerChannel);

}  // namespace receiver_test

#endif  // ZEPH_TESTS_RECEIVERS_ALAC_FRAMES_H
