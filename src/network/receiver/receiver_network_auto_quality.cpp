#include "network/receiver/receiver_network_auto_quality.h"

void NetworkAutoQuality::setEnabled(bool enabled, bool relaxed) {
  enabled_ = enabled;
  relaxed_ = relaxed;
  reset();
}

void NetworkAutoQuality::reset() {
  candidateLevel_ = -1;
  candidateCount_ = 0;
  badSampleCount_ = 0;
  pendingLevel_ = -1;
  pendingFpsLevel_ = -1;
  lastSampleTime_ = 0;
}

void NetworkAutoQuality::setSample(int delayMs, qint64 sampleTimeMs) {
  delay_ = delayMs;
  sampleTime_ = sampleTimeMs;
}

void NetworkAutoQuality::setLevels(int clarityLevel, int fpsLevel) {
  clarityLevel_ = clarityLevel;
  fpsLevel_ = fpsLevel;
}

const NetworkAutoQuality::Thresholds& NetworkAutoQuality::thresholds() const {
  static constexpr Thresholds kNormal{15, 40, 80, 100, 3, 8};
  static constexpr Thresholds kRelaxed{30, 60, 100, 150, 10, 15};
  return relaxed_ ? kRelaxed : kNormal;
}

std::optional<NetworkAutoQuality::Switch> NetworkAutoQuality::request(int level) {
  pendingLevel_ = level;
  pendingFpsLevel_ = fpsLevel_;
  return Switch{level, fpsLevel_};
}

std::optional<NetworkAutoQuality::Switch> NetworkAutoQuality::step(qint64 nowMs) {
  if (!enabled_ || hasPending()) return std::nullopt;
  const bool fresh = delay_ >= 0 && sampleTime_ >= 1 && nowMs >= sampleTime_ &&
                     nowMs - sampleTime_ <= kMaxSampleAgeMs;
  if (fresh) {
    if (sampleTime_ == lastSampleTime_) return std::nullopt;
    lastSampleTime_ = sampleTime_;
  }
  const Thresholds& limits = thresholds();
  if (!fresh || delay_ > limits.largestUsable) {
    ++badSampleCount_;
    candidateLevel_ = -1;
    candidateCount_ = 0;
    if (badSampleCount_ >= kBadSamplesForLowest && clarityLevel_ != 0) return request(0);
    return std::nullopt;
  }
  const int target = delay_ <= limits.level3   ? 3
                     : delay_ <= limits.level2 ? 2
                     : delay_ <= limits.level1 ? 1
                                               : 0;
  badSampleCount_ = 0;
  if (target == clarityLevel_) {
    candidateLevel_ = -1;
    candidateCount_ = 0;
    pendingLevel_ = -1;
    pendingFpsLevel_ = -1;
    return std::nullopt;
  }
  if (target != candidateLevel_) {
    candidateLevel_ = target;
    candidateCount_ = 1;
  } else {
    ++candidateCount_;
  }
  const int needed = target < clarityLevel_ ? limits.samplesDown : limits.samplesUp;
  if (candidateCount_ >= needed) return request(target);
  return std::nullopt;
}

std::optional<NetworkAutoQuality::LevelChange> NetworkAutoQuality::onResult(bool success,
                                                                           int clarityLevel,
                                                                           int fpsLevel) {
  if (clarityLevel != pendingLevel_) return std::nullopt;
  pendingLevel_ = -1;
  pendingFpsLevel_ = -1;
  if (!success) return std::nullopt;
  const LevelChange change{clarityLevel_, clarityLevel};
  clarityLevel_ = clarityLevel;
  fpsLevel_ = fpsLevel;
  candidateLevel_ = -1;
  candidateCount_ = 0;
  badSampleCount_ = 0;
  return change;
}
