#ifndef VIDORA_SC_UTILITY_H
#define VIDORA_SC_UTILITY_H

// Utility layer of libVidora_2: start-up and stop, the library's log function with its three
// routes (log file, host callback, semaphore hand-over) and a few small helpers.

#include <stdint.h>

#include "vidora/sc_sync.h"
#include "vidora/sc_thread.h"
#include "vidora/vidora_export.h"

// Log levels of SCLog: 0 INFO, 1 WARNING, 2 ERROR, 3 and above CRITICAL.
typedef void (*SCLogCallback)(int32_t level, const char* text);

// Hand-over record of the callback-semaphore mode. A host thread waits on ready, reads level
// and text, then posts done; text is valid only between the two.
#pragma pack(push, 4)
typedef struct SCLogRecord {
  SCSemaphore* ready;
  SCSemaphore* done;
  const char* text;
  int32_t level;
} SCLogRecord;
#pragma pack(pop)

#ifdef VIDORA_LP64
VIDORA_ASSERT_FIELD(SCLogRecord, ready, 0);
VIDORA_ASSERT_FIELD(SCLogRecord, done, 8);
VIDORA_ASSERT_FIELD(SCLogRecord, text, 16);
VIDORA_ASSERT_FIELD(SCLogRecord, level, 24);
VIDORA_STATIC_ASSERT(sizeof(SCLogRecord) == 28, "SCLogRecord size");
#endif

VIDORA_EXPORT SCThread* InitializeUtility(void);
VIDORA_EXPORT void TerminateUtility(void);
VIDORA_EXPORT int32_t SCLog(int32_t level, const char* format, ...);
VIDORA_EXPORT void SetLogCallback(SCLogCallback callback);
VIDORA_EXPORT SCLogRecord* GetLogSem(void);
VIDORA_EXPORT void EnableCallbackSem(int32_t enable);
// mode 0 no log file, 1 one fixed file, 2 one file per start; read at the next start.
VIDORA_EXPORT int32_t EnableLogFile(int32_t mode, const char* directory);
VIDORA_EXPORT const char* GetLogLevelName(uint32_t level);
VIDORA_EXPORT const char* GetLogLevelNameStandard(uint32_t level);
VIDORA_EXPORT void* Memset(void* buffer, int32_t fill, int32_t count);
VIDORA_EXPORT void* Memcopy(void* destination, const void* source, int32_t count);
VIDORA_EXPORT const char* GetPlatformName(void);

#endif  // VIDORA_SC_UTILITY_H
