#include "base/XStringList.h"

#include <iterator>

bool XStringList::Insert(int index, const XString* texts, int n) {
  if (index < 0 || index > Count() || n < 0 || (n > 0 && !texts)) return false;
  items_.insert(std::next(items_.begin(), index), texts, texts + n);
  return true;
}

bool XStringList::RemoveAt(int index, int n) {
  if (index < 0 || n < 0 || static_cast<int64_t>(index) + n > Count()) return false;
  const auto first = std::next(items_.begin(), index);
  items_.erase(first, std::next(first, n));
  return true;
}

XString XStringList::Join(const XString& separator) const {
  XString result;
  bool first = true;
  for (const XString& item : items_) {
    if (!first) result += separator;
    result += item;
    first = false;
  }
  return result;
}

const XString& XStringList::operator[](int index) const {
  return *std::next(items_.begin(), index);
}

XString& XStringList::operator[](int index) {
  return *std::next(items_.begin(), index);
}
