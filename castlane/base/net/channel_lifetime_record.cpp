#include "base/net/channel_lifetime_record.h"

namespace base {

ChannelLifetimeRecord::Guard::~Guard() {
  if (record_) record_->release();
}

bool ChannelLifetimeRecord::Guard::stillValid() const {
  if (!record_) return false;
  std::lock_guard lock(record_->mutex_);
  return record_->alive_ && record_->generation_ == generation_;
}

ChannelLifetimeRecord::Guard ChannelLifetimeRecord::acquire(
    std::optional<std::uint64_t> generation) {
  std::lock_guard lock(mutex_);
  if (!alive_ || destroyed_) return {};
  if (generation && *generation != generation_) return {};
  ++active_;
  ++perThread_[std::this_thread::get_id()];
  return Guard(shared_from_this(), generation_);
}

void ChannelLifetimeRecord::release() {
  std::lock_guard lock(mutex_);
  --active_;
  auto it = perThread_.find(std::this_thread::get_id());
  if (it != perThread_.end() && --it->second == 0) perThread_.erase(it);
  released_.notify_all();
}

void ChannelLifetimeRecord::invalidateAndWait(std::unique_lock<std::mutex>& lock) {
  alive_ = false;
  ++generation_;
  const auto it = perThread_.find(std::this_thread::get_id());
  const std::uint64_t own = it == perThread_.end() ? 0 : it->second;
  released_.wait(lock, [&] { return active_ <= own; });
}

void ChannelLifetimeRecord::shutdown() {
  std::unique_lock lock(mutex_);
  invalidateAndWait(lock);
}

void ChannelLifetimeRecord::destroy() {
  std::unique_lock lock(mutex_);
  destroyed_ = true;
  invalidateAndWait(lock);
}

void ChannelLifetimeRecord::revive() {
  std::lock_guard lock(mutex_);
  if (!destroyed_) alive_ = true;
}

}  // namespace base
