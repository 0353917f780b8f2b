#include "base/waitable_timer.h"

#include <utility>

namespace base {

class WaitableTimer::Impl : public std::enable_shared_from_this<Impl> {
 public:
  Impl(Type type, Callback signalCallback, std::shared_ptr<TaskRunner> taskRunner)
      : type_(type),
        signal_callback_(std::move(signalCallback)),
        task_runner_(std::move(taskRunner)) {}
  ~Impl() { dettach(); }

  void start(const Delay& delay) {
    interval_ = delay;
    task_runner_->postDelayedTask([self = shared_from_this()] { self->onSignal(); }, delay);
  }

  void dettach() { signal_callback_ = nullptr; }

 private:
  void onSignal() {
    if (!signal_callback_) return;
    // A copy: the callback may stop or restart its own timer.
    Callback callback = signal_callback_;
    callback();
    if (type_ == REPEATING) start(interval_);
  }

  const Type type_;
  Callback signal_callback_;
  std::shared_ptr<TaskRunner> task_runner_;
  Delay interval_{0};
};

WaitableTimer::WaitableTimer(Type type, std::shared_ptr<TaskRunner> taskRunner)
    : type_(type), task_runner_(std::move(taskRunner)) {}

WaitableTimer::~WaitableTimer() { stop(); }

void WaitableTimer::start(const Delay& delay, Callback signalCallback) {
  stop();
  impl_ = std::make_shared<Impl>(type_, std::move(signalCallback), task_runner_);
  impl_->start(delay);
}

void WaitableTimer::stop() {
  if (!impl_) return;
  impl_->dettach();
  impl_.reset();
}

}  // namespace base
