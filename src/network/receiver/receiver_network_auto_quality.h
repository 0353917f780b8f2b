#ifndef ZEPH_NETWORK_RECEIVER_RECEIVER_NETWORK_AUTO_QUALITY_H
#define ZEPH_NETWORK_RECEIVER_RECEIVER_NETWORK_AUTO_QUALITY_H

#include <QtGlobal>

#include <optional>

// Chooses a cast's clarity level (0 to 3) from network delay samples: each fresh sample points
// to a level, enough agreeing samples in a row ask for a switch, and a run of stale, missing or
// too slow samples asks for level 0. One switch is pending at a time until the route answers.
class NetworkAutoQuality {
 public:
  struct Switch {
    int clarityLevel = 0;
    int fpsLevel = 0;
  };
  struct LevelChange {
    int previous = 0;
    int current = 0;
  };

  static constexpr qint64 kMaxSampleAgeMs = 1500;
  static constexpr int kBadSamplesForLowest = 10;

  // Sets both switches and starts sampling afresh.
  void setEnabled(bool enabled, bool relaxed);
  bool isEnabled() const { return enabled_; }
  bool isRelaxed() const { return relaxed_; }
  // Forgets candidates, bad samples, the pending switch and the last sample used.
  void reset();

  void setSample(int delayMs, qint64 sampleTimeMs);
  int delay() const { return delay_; }
  qint64 sampleTime() const { return sampleTime_; }

  // One decision at `nowMs` (wall clock); the switch to ask for, which is then pending.
  // Nothing happens while disabled or while a switch is pending.
  std::optional<Switch> step(qint64 nowMs);
  // The route's answer; the change to announce when it switched. An answer for another level
  // than the pending one is ignored.
  std::optional<LevelChange> onResult(bool success, int clarityLevel, int fpsLevel);
  bool hasPending() const { return pendingLevel_ >= 0; }

  int clarityLevel() const { return clarityLevel_; }
  int fpsLevel() const { return fpsLevel_; }
  // The levels confirmed to the sender by other means.
  void setLevels(int clarityLevel, int fpsLevel);

 private:
  struct Thresholds {
    int level3;
    int level2;
    int level1;
    int largestUsable;
    int samplesDown;
    int samplesUp;
  };
  const Thresholds& thresholds() const;
  std::optional<Switch> request(int level);

  bool enabled_ = false;
  bool relaxed_ = false;
  int clarityLevel_ = 0;
  int fpsLevel_ = 0;
  int candidateLevel_ = -1;
  int candidateCount_ = 0;
  int badSampleCount_ = 0;
  int pendingLevel_ = -1;
  int pendingFpsLevel_ = -1;
  int delay_ = -1;
  qint64 sampleTime_ = 0;
  qint64 lastSampleTime_ = 0;
};

#endif  // ZEPH_NETWORK_RECEIVER_RECEIVER_NETWORK_AUTO_QUALITY_H
