#include "dlna/upnp/upnp_engine.h"

#include <algorithm>

#include "dlna/upnp/ssdp_server.h"
#include "dlna/upnp/upnp_device.h"
#include "dlna/upnp/upnp_result.h"

namespace zephcastlane::upnp {

UpnpEngine::UpnpEngine()
    : work_(asio::make_work_guard(io_)), ssdp_(std::make_unique<SsdpServer>(io_)) {}

void UpnpEngine::StartThreads() {
  if (threads_started_.load()) return;
  io_thread_ = std::thread([this] { io_.run(); });
  for (std::size_t i = 0; i < kHandlerThreads; ++i) {
    handler_threads_.emplace_back([this] { RunHandlers(); });
  }
  threads_started_ = true;
}

UpnpEngine::~UpnpEngine() {
  Stop();
  {
    std::lock_guard<std::mutex> lock(handler_mutex_);
    handlers_exiting_ = true;
  }
  handler_wake_.notify_all();
  for (auto& thread : handler_threads_) thread.join();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    devices_.clear();
  }
  RunOnIo([this] {
    ssdp_.reset();
    return kUpnpOk;
  });
  work_.reset();
  io_.stop();
  if (io_thread_.joinable()) io_thread_.join();
}

void UpnpEngine::RunHandlers() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(handler_mutex_);
      handler_wake_.wait(lock, [this] { return handlers_exiting_ || !handler_queue_.empty(); });
      if (handler_queue_.empty()) return;
      task = std::move(handler_queue_.front());
      handler_queue_.pop_front();
    }
    task();
  }
}

void UpnpEngine::RunOnHandler(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(handler_mutex_);
    if (handlers_exiting_) return;
    handler_queue_.push_back(std::move(task));
  }
  handler_wake_.notify_one();
}

int UpnpEngine::RunOnIo(const std::function<int()>& task) {
  // Before the first start no io thread runs and nothing else touches the sockets.
  if (!threads_started_.load() || io_.get_executor().running_in_this_thread()) return task();
  std::packaged_task<int()> packaged(task);
  auto result = packaged.get_future();
  asio::post(io_, [&packaged] { packaged(); });
  return result.get();
}

int UpnpEngine::Start() {
  std::vector<std::shared_ptr<UpnpDevice>> devices;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (started_) return kUpnpInvalidState;
    StartThreads();
    const int opened = RunOnIo([this] { return ssdp_->Open(); });
    if (opened != kUpnpOk) return opened;
    started_ = true;
    devices = devices_;
  }
  for (const auto& device : devices) device->Start(*this);
  return kUpnpOk;
}

int UpnpEngine::Stop() {
  std::vector<std::shared_ptr<UpnpDevice>> devices;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!started_) return kUpnpOk;
    started_ = false;
    devices = devices_;
  }
  for (const auto& device : devices) device->Stop(*this);
  RunOnIo([this] {
    ssdp_->Close();
    return kUpnpOk;
  });
  return kUpnpOk;
}

bool UpnpEngine::IsStarted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return started_;
}

int UpnpEngine::AddDevice(const std::shared_ptr<UpnpDevice>& device) {
  if (!device) return kUpnpInvalidArgs;
  bool running = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(devices_.begin(), devices_.end(), device) != devices_.end()) {
      return kUpnpInvalidState;
    }
    running = started_;
  }
  if (running) {
    const int started = device->Start(*this);
    if (started != kUpnpOk) return started;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  devices_.push_back(device);
  return kUpnpOk;
}

int UpnpEngine::RemoveDevice(const std::shared_ptr<UpnpDevice>& device) {
  bool running = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = std::find(devices_.begin(), devices_.end(), device);
    if (found == devices_.end()) return kUpnpNotFound;
    devices_.erase(found);
    running = started_;
  }
  if (running) device->Stop(*this);
  return kUpnpOk;
}

}  // namespace zephcastlane::upnp
