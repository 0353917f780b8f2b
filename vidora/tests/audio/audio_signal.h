#ifndef VIDORA_TESTS_AUDIO_AUDIO_SIGNAL_H
#define VIDORA_TESTS_AUDIO_AUDIO_SIGNAL_H

// Test signals and their measurement.

#include <cmath>
#include <cstdint>
#include <vector>

namespace vidora::testing {

inline constexpr double kPi = 3.14159265358979323846;

// Interleaved signed 16-bit sine, the same tone on every channel.
inline std::vector<int16_t> sineS16(double frequency, int rate, int channels, int frames,
                                    double amplitude = 0.5) {
  std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    const double value = amplitude * std::sin(2 * kPi * frequency * i / rate);
    for (int c = 0; c < channels; ++c) {
      samples[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(std::lround(value * 32767));
    }
  }
  return samples;
}

// Power of one frequency in a mono signal (Goertzel).
inline double goertzelPower(const std::vector<double>& signal, double frequency, int rate) {
  const double omega = 2 * kPi * frequency / rate;
  const double coefficient = 2 * std::cos(omega);
  double previous = 0;
  double before_previous = 0;
  for (double sample : signal) {
    const double current = sample + coefficient * previous - before_previous;
    before_previous = previous;
    previous = current;
  }
  return previous * previous + before_previous * before_previous -
         coefficient * previous * before_previous;
}

// The strongest frequency between low and high, in steps of `step` Hz.
inline double dominantFrequency(const std::vector<double>& signal, int rate, double low,
                                double high, double step) {
  double best = low;
  double best_power = -1;
  for (double f = low; f <= high; f += step) {
    const double power = goertzelPower(signal, f, rate);
    if (power > best_power) {
      best_power = power;
      best = f;
    }
  }
  return best;
}

inline double rms(const std::vector<double>& signal) {
  double sum = 0;
  for (double sample : signal) sum += sample * sample;
  return signal.empty() ? 0 : std::sqrt(sum / signal.size());
}

}  // namespace vidora::testing

#endif  // VIDORA_TESTS_AUDIO_AUDIO_SIGNAL_H
