#ifndef VIDORA_BASE_XSTRINGLIST_H
#define VIDORA_BASE_XSTRINGLIST_H

#include <list>

#include "base/XString.h"

// An ordered list of strings, as Split and the directory listings return it. Every stored
// string is a copy. Reaching an index walks the list from its front.
class XStringList {
 public:
  using const_iterator = std::list<XString>::const_iterator;

  void Append(const XString& text) { items_.push_back(text); }
  void Prepend(const XString& text) { items_.push_front(text); }
  // Inserts n strings so that the first gets position index; false when index is outside
  // 0 ... count.
  bool Insert(int index, const XString* texts, int n);
  // Removes n strings from position index; false when they are not all inside the list.
  bool RemoveAt(int index, int n);
  void Clear() { items_.clear(); }
  XString Join(const XString& separator) const;

  int Count() const { return static_cast<int>(items_.size()); }
  const XString& operator[](int index) const;
  XString& operator[](int index);
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  std::list<XString> items_;
};

#endif  // VIDORA_BASE_XSTRINGLIST_H
