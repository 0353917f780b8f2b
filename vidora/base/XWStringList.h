#ifndef VIDORA_BASE_XWSTRINGLIST_H
#define VIDORA_BASE_XWSTRINGLIST_H

#include <list>

#include "base/XWString.h"

// The list that XWString::Split returns; every stored string is a copy.
class XWStringList {
 public:
  using const_iterator = std::list<XWString>::const_iterator;

  void Append(const XWString& text) { items_.push_back(text); }
  void Clear() { items_.clear(); }
  XWString Join(const XWString& separator) const;

  int Count() const { return static_cast<int>(items_.size()); }
  const XWString& operator[](int index) const;
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  std::list<XWString> items_;
};

#endif  // VIDORA_BASE_XWSTRINGLIST_H
