#ifndef CASTLANE_BASE_NET_CHANNEL_LIFETIME_RECORD_H
#define CASTLANE_BASE_NET_CHANNEL_LIFETIME_RECORD_H

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace base {

// Lets a channel be disconnected or destroyed on one thread while completions of its I/O run
// on another: every step holds a guard, and shutdown waits until no other thread holds one.
// A completion carries the generation its operation started in; after a shutdown it is stale.
class ChannelLifetimeRecord : public std::enable_shared_from_this<ChannelLifetimeRecord> {
 public:
  class Guard {
   public:
    Guard() = default;
    Guard(Guard&& other) noexcept : record_(std::move(other.record_)), generation_(other.generation_) {}
    Guard& operator=(Guard&&) = delete;
    ~Guard();
    explicit operator bool() const { return record_ != nullptr; }
    std::uint64_t generation() const { return generation_; }
    // False once the channel was disconnected or destroyed while this guard was held.
    bool stillValid() const;

   private:
    friend class ChannelLifetimeRecord;
    Guard(std::shared_ptr<ChannelLifetimeRecord> record, std::uint64_t generation)
        : record_(std::move(record)), generation_(generation) {}
    std::shared_ptr<ChannelLifetimeRecord> record_;
    std::uint64_t generation_ = 0;
  };

  // An empty guard when the channel is gone, shut down, or (with `generation`) moved on.
  Guard acquire(std::optional<std::uint64_t> generation = std::nullopt);
  // Marks the channel shut down and waits until no other thread holds a guard.
  void shutdown();
  // As shutdown, for good.
  void destroy();
  // A new connection: guards may be taken again (not after destroy).
  void revive();

 private:
  void release();
  void invalidateAndWait(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool alive_ = true;
  bool destroyed_ = false;
  std::uint64_t generation_ = 1;
  std::uint64_t active_ = 0;
  std::map<std::thread::id, std::uint64_t> perThread_;
};

}  // namespace base

#endif  // CASTLANE_BASE_NET_CHANNEL_LIFETIME_RECORD_H
