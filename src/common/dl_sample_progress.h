#ifndef ZEPH_COMMON_DL_SAMPLE_PROGRESS_H
#define ZEPH_COMMON_DL_SAMPLE_PROGRESS_H

#include <cstdint>
#include <deque>
#include <utility>

#include "common/idl_progress.h"

// A progress sink that keeps the percentage done (never falling) and recent samples for a
// speed figure. Used by the thread that runs the download.
class CDlSampleProgress : public IDlProgress {
 public:
  CDlSampleProgress();
  int vprogress(double total, double now, double uploadTotal, double uploadNow) override;

  void reset();
  static double get_percent(double total, double now);
  // Records a sample at the current second and answers the byte difference between the
  // newest and oldest samples per second, times 1000; 0 within the same second.
  double get_speed(double now);
  double percent() const { return percent_; }

 private:
  std::deque<std::pair<std::int64_t, double>> samples_;
  int window_ = kWindow;
  double percent_ = 0;

  static constexpr int kWindow = 200;
};

// The current time in whole seconds since the epoch.
std::int64_t QtGetTickCount();

#endif  // ZEPH_COMMON_DL_SAMPLE_PROGRESS_H
