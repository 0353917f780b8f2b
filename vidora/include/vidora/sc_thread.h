#ifndef VIDORA_SC_THREAD_H
#define VIDORA_SC_THREAD_H

// Worker threads of the process-wide thread pool, and FIFO job pools served by such workers.

#include <stdint.h>

#include "vidora/vidora_export.h"

typedef struct SCThread SCThread;
typedef struct SCThreadPool SCThreadPool;

typedef void (*SCThreadFunction)(void* user, void* data);
typedef void (*SCJobFunction)(void* argument);

// One job of a job pool; copied by value into the pool's queue.
typedef struct SCJob {
  SCJobFunction function;
  void* argument;
} SCJob;

#ifdef VIDORA_LP64
VIDORA_ASSERT_FIELD(SCJob, function, 0);
VIDORA_ASSERT_FIELD(SCJob, argument, 8);
VIDORA_STATIC_ASSERT(sizeof(SCJob) == 16, "SCJob size");
#endif

// Runs function(user, data) on a worker of the process-wide pool. The handle stays valid
// until SCThread_Destroy, which waits for the function to return. name may be null.
VIDORA_EXPORT SCThread* SCThread_Create(SCThreadFunction function, void* user, void* data,
                                        const char* name);
VIDORA_EXPORT void SCThread_Destroy(SCThread* thread);
// Waits for every job of the process-wide pool and destroys it; the next SCThread_Create
// builds a new one. Every job pool must be destroyed before.
VIDORA_EXPORT void SCThread_Terminate(void);
VIDORA_EXPORT int32_t SCThread_WorkerCount(void);

// A job pool with max(workers, 1) workers.
VIDORA_EXPORT SCThreadPool* SCThreadPool_Create(int32_t workers);
// 0 queued (a copy of *job), -1 the pool is closing or an argument is missing.
VIDORA_EXPORT int32_t SCThreadPool_PushJob(SCThreadPool* pool, SCJob* job);
VIDORA_EXPORT int32_t SCThreadPool_TaskCount(SCThreadPool* pool);
// Stops the workers without waiting; with discard the queued jobs are dropped, else run first.
VIDORA_EXPORT void SCThreadPool_Close(SCThreadPool* pool, int32_t discard);
// Stops and waits for every worker, frees jobs still queued and the pool.
VIDORA_EXPORT void SCThreadPool_Destory(SCThreadPool* pool);

#endif  // VIDORA_SC_THREAD_H
