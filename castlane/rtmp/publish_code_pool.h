#ifndef CASTLANE_RTMP_PUBLISH_CODE_POOL_H
#define CASTLANE_RTMP_PUBLISH_CODE_POOL_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zephcastlane::rtmp {

// The one-time publish codes of one host generation: "tp" and four digits, each drawn at
// random from the numbers not used yet, so no code repeats within a generation.
class PublishCodePool {
 public:
  static constexpr uint32_t kCodeCount = 10000;
  // Draws an index in [0, size); nullopt when no randomness is available.
  using IndexSource = std::function<std::optional<uint32_t>(uint32_t size)>;

  // The default source reads "/dev/urandom".
  PublishCodePool();
  explicit PublishCodePool(IndexSource source) : source_(std::move(source)) {}

  void Refill();
  void Clear() { numbers_.clear(); }
  // nullopt when the pool is empty or randomness failed.
  std::optional<std::string> Take();

 private:
  IndexSource source_;
  std::vector<uint32_t> numbers_;
};

// The last path segment of a stream key, without query; nullopt when the key has no usable
// stream name (empty, starts with "?" or "#", no "/", or a path ending in "/").
std::optional<std::string> ParsePublishStreamName(const std::string& key);

}  // namespace zephcastlane::rtmp

#endif  // CASTLANE_RTMP_PUBLISH_CODE_POOL_H
