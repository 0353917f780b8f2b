#include "rtmp/publish_code_pool.h"

#include <cstdio>
#include <random>

namespace zephcastlane::rtmp {
namespace {

std::optional<uint32_t> DrawFromUrandom(uint32_t size) {
  try {
    std::random_device device("/dev/urandom");
    std::uniform_int_distribution<uint32_t> distribution(0, size - 1);
    return distribution(device);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

PublishCodePool::PublishCodePool() : source_(DrawFromUrandom) {}

void PublishCodePool::Refill() {
  numbers_.clear();
  numbers_.reserve(kCodeCount);
  for (uint32_t number = 0; number < kCodeCount; ++number) numbers_.push_back(number);
}

std::optional<std::string> PublishCodePool::Take() {
  if (numbers_.empty() || !source_) return std::nullopt;
  const std::optional<uint32_t> index = source_(static_cast<uint32_t>(numbers_.size()));
  if (!index || *index >= numbers_.size()) return std::nullopt;
  const uint32_t number = numbers_[*index];
  numbers_[*index] = numbers_.back();
  numbers_.pop_back();
  char code[8];
  std::snprintf(code, sizeof(code), "tp%04u", number);
  return std::string(code);
}

std::optional<std::string> ParsePublishStreamName(const std::string& key) {
  if (key.empty()) return std::nullopt;
  const size_t query = key.find_first_of("?#");
  if (query == 0) return std::nullopt;
  const std::string path = key.substr(0, query);
  if (path.back() == '/') return std::nullopt;
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  std::string name = path.substr(slash + 1);
  if (name.empty()) return std::nullopt;
  return name;
}

}  // namespace zephcastlane::rtmp
