#include "common/dl_sample_progress.h"

#include <QDateTime>

namespace {
// A new percentage is kept only when it is at least this much above the kept one.
constexpr double kPercentStep = 0.01;
}  // namespace

std::int64_t QtGetTickCount() { return QDateTime::currentSecsSinceEpoch(); }

CDlSampleProgress::CDlSampleProgress() = default;

int CDlSampleProgress::vprogress(double total, double now, double, double) {
  const double percent = get_percent(total, now);
  get_speed(now);
  // Compared with the step widened by half a rounding unit, so 10 -> 10.01 counts as a step.
  if (percent - percent_ >= kPercentStep - 1e-9) percent_ = percent;
  return 0;
}

void CDlSampleProgress::reset() {
  samples_.clear();
  window_ = kWindow;
  percent_ = 0;
}

double CDlSampleProgress::get_percent(double total, double now) {
  return total > 0 ? now * 100 / total : 0;
}

double CDlSampleProgress::get_speed(double now) {
  samples_.emplace_back(QtGetTickCount(), now);
  if (window_ >= 0 && samples_.size() > static_cast<std::size_t>(window_)) samples_.pop_front();
  const auto seconds = samples_.back().first - samples_.front().first;
  if (seconds < 1) return 0;
  return (samples_.back().second - samples_.front().second) / static_cast<double>(seconds) * 1000;
}
