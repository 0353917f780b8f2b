#include "core/records/bounded_key_set.h"

namespace zephcc::core {

BoundedKeySet::BoundedKeySet(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

void BoundedKeySet::Insert(const std::string& key) {
  if (index_.count(key) != 0) return;
  order_.push_back(key);
  index_.emplace(key, std::prev(order_.end()));
  while (index_.size() > capacity_) {
    index_.erase(order_.front());
    order_.pop_front();
  }
}

bool BoundedKeySet::Contains(const std::string& key) const { return index_.count(key) != 0; }

void BoundedKeySet::Erase(const std::string& key) {
  const auto found = index_.find(key);
  if (found == index_.end()) return;
  order_.erase(found->second);
  index_.erase(found);
}

}  // namespace zephcc::core
