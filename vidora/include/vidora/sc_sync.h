#ifndef VIDORA_SC_SYNC_H
#define VIDORA_SC_SYNC_H

// Flat synchronisation layer of libVidora_2: atomics, a recursive mutex, a condition variable
// and a counting semaphore, handed out as opaque heap handles.
//
// Result codes of the mutex, condition and semaphore functions:
//   0 success, 1 busy or timed out, -1 null (or destroyed) handle, -2 the underlying call failed.
// Timed waits are measured on the monotonic clock.

#include <stdint.h>

#include "vidora/vidora_export.h"

typedef int32_t SCAtomic;
typedef struct SCMutex SCMutex;
typedef struct SCCondition SCCondition;
typedef struct SCSemaphore SCSemaphore;

// Sequentially consistent atomics on a 32-bit cell or a pointer-sized cell.
VIDORA_EXPORT int32_t SCAtomic_CAS(SCAtomic* cell, int32_t expected, int32_t desired);
VIDORA_EXPORT int32_t SCAtomic_CASPtr(void** cell, void* expected, void* desired);
VIDORA_EXPORT int32_t SCAtomic_Set(SCAtomic* cell, int32_t value);
VIDORA_EXPORT void* SCAtomic_SetPtr(void** cell, void* pointer);
VIDORA_EXPORT int32_t SCAtomic_Add(SCAtomic* cell, int32_t n);
VIDORA_EXPORT int32_t SCAtomic_Get(SCAtomic* cell);
VIDORA_EXPORT void* SCAtomic_GetPtr(void** cell);

// Recursive mutex: the owner may lock again and must unlock as often.
VIDORA_EXPORT SCMutex* SCMutex_Create(void);
VIDORA_EXPORT SCMutex* SCMutex_Destroy(SCMutex* mutex);
VIDORA_EXPORT int32_t SCMutex_Lock(SCMutex* mutex);
VIDORA_EXPORT int32_t SCMutex_TryLock(SCMutex* mutex);
VIDORA_EXPORT int32_t SCMutex_Unlock(SCMutex* mutex);

VIDORA_EXPORT SCCondition* SCCondition_Create(void);
VIDORA_EXPORT void SCCondition_Destroy(SCCondition* condition);
VIDORA_EXPORT int32_t SCCondition_Signal(SCCondition* condition);
VIDORA_EXPORT int32_t SCCondition_Broadcast(SCCondition* condition);
// The caller holds mutex; it is released while waiting and held again on return.
VIDORA_EXPORT int32_t SCCondition_Wait(SCCondition* condition, SCMutex* mutex);
VIDORA_EXPORT int32_t SCCondition_WaitTimeout(SCCondition* condition, SCMutex* mutex, uint32_t ms);

// Counting semaphore. Destroying it wakes every waiter, which then returns -1 (not taken),
// and returns only after the last waiter has left.
VIDORA_EXPORT SCSemaphore* SCSemaphore_Create(int32_t initial);
VIDORA_EXPORT void SCSemaphore_Destroy(SCSemaphore* semaphore);
VIDORA_EXPORT int32_t SCSemaphore_WaitTimeout(SCSemaphore* semaphore, uint32_t ms);
VIDORA_EXPORT int32_t SCSemaphore_Wait(SCSemaphore* semaphore);
VIDORA_EXPORT int32_t SCSemaphore_TryWait(SCSemaphore* semaphore);
VIDORA_EXPORT int32_t SCSemaphore_Value(SCSemaphore* semaphore);
VIDORA_EXPORT int32_t SCSemaphore_Post(SCSemaphore* semaphore);

// Aliases used by hosts on the semaphores of hand-over records.
VIDORA_EXPORT int32_t SemaphoreWait(SCSemaphore* semaphore);
VIDORA_EXPORT int32_t SemaphoreTryWait(SCSemaphore* semaphore);
VIDORA_EXPORT int32_t SemaphorePost(SCSemaphore* semaphore);

#endif  // VIDORA_SC_SYNC_H
