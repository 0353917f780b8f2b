#ifndef CASTLANE_BASE_MESSAGE_PUMP_FOR_ASIO_H
#define CASTLANE_BASE_MESSAGE_PUMP_FOR_ASIO_H

#include <asio/io_context.hpp>

#include "base/message_pump.h"

namespace base {

// Runs the completion handlers of the I/O objects built on ioContext() on the loop's thread,
// between tasks. Errors of the I/O context and exceptions of handlers leave run().
class MessagePumpForAsio final : public MessagePump {
 public:
  void run(Delegate* delegate) override;
  void quit() override;
  void scheduleWork() override;
  void scheduleDelayedWork(const TimeTicks& delayedWorkTime) override;

  asio::io_context& ioContext() { return io_context_; }

 private:
  bool keep_running_ = true;
  asio::io_context io_context_;
  TimeTicks delayed_work_time_;
};

}  // namespace base

#endif  // CASTLANE_BASE_MESSAGE_PUMP_FOR_ASIO_H
