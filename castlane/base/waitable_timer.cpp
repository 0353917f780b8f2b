#include "base/waitable_timer.h"

#include <utility>

namespace base {

class WaitableTimer::Impl : public std::enable_shared_from_this<Impl> {
 public:
  Impl(Type type, Callback signalCallback, std::shared_ptr<TaskRunner> taskRunner)
      : type_(type), signalCallback_(std::move(signalCallback)), taskRunner_(std::move(taskRunner)) {}
  ~Impl() { dettach(); }

  void start(const Delay& delay) {
    interval_ = delay;
    taskRunner_->postDelayedTask([self = shared_from_this()] { self->onSignal(); }, delay);
  }

  void dettach() { signalCallback_ = nullptr; }

 private:
  void onSignal() {
    if (!signalCallback_) return;
    // A copy: the callback may stop or restart its own timer.
    Callback callback = signalCallback_;
    callback();
    if (type_ == REPEATING) start(interval_);
  }

  const Type type_;
  Callback signalCallback_;
  std::shared_ptr<TaskRunner> taskRunner_;
  Delay interval_{0};
};

WaitableTimer::WaitableTimer(Type type, std::shared_ptr<TaskRunner> taskRunner)
    : type_(type), taskRunner_(std::move(taskRunner)) {}

WaitableTimer::~WaitableTimer() { stop(); }

void WaitableTimer::start(const Delay& delay, Callback signalCallback) {
  stop();
  impl_ = std::make_shared<Impl>(type_, std::move(signalCallback), taskRunner_);
  impl_->start(delay);
}

void WaitableTimer::stop() {
  if (!impl_) return;
  impl_->dettach();
  impl_.reset();
}

}  // namespace base
