#ifndef VIDORA_VIDORA_EXPORT_H
#define VIDORA_VIDORA_EXPORT_H

// Marks what libVidora_2 exports; everything else is hidden.

#include <stddef.h>

#ifdef __cplusplus
#define VIDORA_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define VIDORA_EXPORT __attribute__((visibility("default")))
#endif

// Pins the layout of a record that crosses the library boundary. The checks that involve
// pointers hold for the 64-bit targets the library is built for (VIDORA_LP64).
#ifdef __cplusplus
#define VIDORA_STATIC_ASSERT(condition, message) static_assert(condition, message)
#else
#define VIDORA_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

#define VIDORA_ASSERT_FIELD(record, field, offset) \
  VIDORA_STATIC_ASSERT(offsetof(record, field) == (offset), #record "." #field " moved")

#if defined(__SIZEOF_POINTER__) && __SIZEOF_POINTER__ == 8
#define VIDORA_LP64 1
#endif

#endif  // VIDORA_VIDORA_EXPORT_H
