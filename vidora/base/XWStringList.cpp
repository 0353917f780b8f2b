#include "base/XWStringList.h"

#include <iterator>

XWString XWStringList::Join(const XWString& separator) const {
  XWString result;
  bool first = true;
  for (const XWString& item : items_) {
    if (!first) result += separator;
    result += item;
    first = false;
  }
  return result;
}

const XWString& XWStringList::operator[](int index) const {
  return *std::next(items_.begin(), index);
}
