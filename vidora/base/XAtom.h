#ifndef VIDORA_BASE_XATOM_H
#define VIDORA_BASE_XATOM_H

#include "vidora/sc_sync.h"

// An owned, sequentially consistent 32-bit counter starting at 0.
class XAtom {
 public:
  XAtom() = default;
  XAtom(const XAtom&) = delete;
  XAtom& operator=(const XAtom&) = delete;

  int Set(int value) { return SCAtomic_Set(&value_, value); }  // the previous value
  int Add(int delta) { return SCAtomic_Add(&value_, delta); }  // the previous value
  int Get() { return SCAtomic_Get(&value_); }

 private:
  SCAtomic value_ = 0;
};

#endif  // VIDORA_BASE_XATOM_H
