#ifndef CASTLANE_RTMP_BLOCKED_STREAM_KEYS_H
#define CASTLANE_RTMP_BLOCKED_STREAM_KEYS_H

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace zephcastlane::rtmp {

// The stream keys this runtime asked the media server to block, by stream name, so that a
// key is allowed again when its name becomes the current code: a wrong guess of a code never
// locks out the user who later gets that code. Keeps the newest entries only, like the
// media server's own block list.
class BlockedStreamKeys {
 public:
  static constexpr size_t kCapacity = 4096;

  void Add(const std::string& streamName, const std::string& key);
  // Removes and returns the keys blocked under this stream name.
  std::vector<std::string> TakeNamed(const std::string& streamName);
  void Clear() { entries_.clear(); }
  size_t Size() const { return entries_.size(); }

 private:
  std::deque<std::pair<std::string, std::string>> entries_;  // (name, key), oldest first
};

}  // namespace zephcastlane::rtmp

#endif  // CASTLANE_RTMP_BLOCKED_STREAM_KEYS_H
