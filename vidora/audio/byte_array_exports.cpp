// Byte arrays for hosts of the older audio interface, over the library's XByteArray.

#include <algorithm>

#include "base/XByteArray.h"
#include "base/export_guard.h"
#include "vidora/audio_player_legacy.h"

struct XByteArray* CreateByteArray(void) {
  return vidora::base::NewOrNull<XByteArray>(0);
}

void ReleaseByteArray(XByteArray* array) { delete array; }

int32_t GetByteArraySize(XByteArray* array) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    return array ? static_cast<int32_t>(array->Count()) : 0;
  });
}

uint8_t* GetByteArrayData(XByteArray* array) {
  return vidora::base::GuardExport<uint8_t*>(nullptr, [&]() -> uint8_t* {
    return array ? array->Data() : nullptr;
  });
}

void PushDataToByteArray(XByteArray* array, const uint8_t* source, int32_t count) {
  vidora::base::GuardExport([&] {
    if (array && source && count > 0) array->Append(source, count);
  });
}

void RemoveRangeFromByteArray(XByteArray* array, int32_t count) {
  vidora::base::GuardExport([&] {
    if (!array || count <= 0) return;
    array->Remove(0, std::min<int64_t>(count, array->Count()));
  });
}

void ClearByteArray(XByteArray* array) {
  vidora::base::GuardExport([&] {
    if (array) array->Clear();
  });
}
