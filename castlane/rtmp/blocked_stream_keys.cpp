#include "rtmp/blocked_stream_keys.h"

#include <algorithm>

namespace zephcastlane::rtmp {

void BlockedStreamKeys::Add(const std::string& streamName, const std::string& key) {
  auto same = [&key](const auto& entry) { return entry.second == key; };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), same), entries_.end());
  entries_.emplace_back(streamName, key);
  if (entries_.size() > kCapacity) entries_.pop_front();
}

std::vector<std::string> BlockedStreamKeys::TakeNamed(const std::string& streamName) {
  std::vector<std::string> keys;
  auto named = [&streamName](const auto& entry) { return entry.first == streamName; };
  for (const auto& entry : entries_) {
    if (named(entry)) keys.push_back(entry.second);
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), named), entries_.end());
  return keys;
}

}  // namespace zephcastlane::rtmp
