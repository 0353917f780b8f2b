#ifndef ZEPH_TESTS_RECEIVERS_RECEIVER_FIXTURE_H
#define ZEPH_TESTS_RECEIVERS_RECEIVER_FIXTURE_H

#include <QList>
#include <QObject>
#include <QSize>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "render_fixture.h"

class AVMediaProcess;

namespace receiver_test {

// A render host on the private display that every receiver made during the test draws with;
// tests skip without a display.
class ReceiverHostTest : public render_test::RenderHostTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Runs the event loop until `done` holds; false when the hang guard runs out first.
bool pumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(15));

// The loudest sample of a media process's mixed output so far.
class AudioPeak {
 public:
  AudioPeak(AVMediaProcess* process, QObject* context);
  double value() const { return peak_->load(); }

 private:
  std::shared_ptr<std::atomic<double>> peak_ = std::make_shared<std::atomic<double>>(0.0);
};

// The picture sizes a media process reported, as the GUI thread receives them (the process
// reports on its own thread).
class FrameSizes {
 public:
  FrameSizes(AVMediaProcess* process, QObject* context);
  qsizetype count() const { return sizes_->size(); }
  QSize first() const { return sizes_->isEmpty() ? QSize() : sizes_->first(); }

 private:
  std::shared_ptr<QList<QSize>> sizes_ = std::make_shared<QList<QSize>>();
};

}  // namespace receiver_test

#endif  // ZEPH_TESTS_RECEIVERS_RECEIVER_FIXTURE_H
