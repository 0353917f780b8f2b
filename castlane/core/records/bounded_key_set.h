#ifndef CASTLANE_CORE_RECORDS_BOUNDED_KEY_SET_H
#define CASTLANE_CORE_RECORDS_BOUNDED_KEY_SET_H

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace zephcc::core {

// A set of texts that forgets its oldest entries beyond a capacity, so memories of ended
// sessions stay bounded over a long run. Not thread-safe; its owner locks.
class BoundedKeySet {
 public:
  explicit BoundedKeySet(std::size_t capacity);

  void Insert(const std::string& key);
  bool Contains(const std::string& key) const;
  void Erase(const std::string& key);
  std::size_t Size() const { return index_.size(); }

 private:
  std::size_t capacity_;
  std::list<std::string> order_;  // oldest first
  std::unordered_map<std::string, std::list<std::string>::iterator> index_;
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_RECORDS_BOUNDED_KEY_SET_H
