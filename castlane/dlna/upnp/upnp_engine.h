#ifndef CASTLANE_DLNA_UPNP_UPNP_ENGINE_H
#define CASTLANE_DLNA_UPNP_UPNP_ENGINE_H

#include <asio.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zephcastlane::upnp {

class SsdpServer;
class UpnpDevice;

// The device host: one io thread for every socket (SSDP, the devices' HTTP listeners, event
// delivery) and a few handler threads that run control actions, so an action that waits for
// a lock never stalls the network. Devices added while it runs are started at once; Start
// starts those it holds, Stop stops them and keeps them registered.
class UpnpEngine {
 public:
  static constexpr std::size_t kHandlerThreads = 4;

  UpnpEngine();
  ~UpnpEngine();
  UpnpEngine(const UpnpEngine&) = delete;
  UpnpEngine& operator=(const UpnpEngine&) = delete;

  int Start();  // kUpnpInvalidState when running, kUpnpSocketError without SSDP
  int Stop();   // 0 when not running
  bool IsStarted() const;
  int AddDevice(const std::shared_ptr<UpnpDevice>& device);
  int RemoveDevice(const std::shared_ptr<UpnpDevice>& device);  // kUpnpNotFound when not held

  asio::io_context& Io() { return io_; }
  SsdpServer& Ssdp() { return *ssdp_; }  // io thread only
  // Runs the task on a handler thread; dropped once the engine is being destroyed.
  void RunOnHandler(std::function<void()> task);
  // Runs the task on the io thread and waits for its result (inline before the first start).
  int RunOnIo(const std::function<int()>& task);

 private:
  void StartThreads();  // on the first start; they run until destruction
  void RunHandlers();

  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::unique_ptr<SsdpServer> ssdp_;
  std::thread io_thread_;
  std::atomic<bool> threads_started_{false};

  std::mutex handler_mutex_;
  std::condition_variable handler_wake_;
  std::deque<std::function<void()>> handler_queue_;
  bool handlers_exiting_ = false;
  std::vector<std::thread> handler_threads_;

  mutable std::mutex mutex_;  // guards the two fields below
  bool started_ = false;
  std::vector<std::shared_ptr<UpnpDevice>> devices_;
};

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_UPNP_ENGINE_H
