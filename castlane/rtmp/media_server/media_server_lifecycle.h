#ifndef CASTLANE_RTMP_MEDIA_SERVER_MEDIA_SERVER_LIFECYCLE_H
#define CASTLANE_RTMP_MEDIA_SERVER_MEDIA_SERVER_LIFECYCLE_H

#include <memory>

#include "rtmp/media_server/media_server_state.h"

// The steps of stopping and terminating the kit; each runs with the API mutex held.
namespace zephcastlane::media_server {

int StopServerLocked();
int TerminateLocked();
int ShutdownKitLocked();
void WaitForKitIdle();
void ClearCallbacks();

// The pending time-limited terminate, started when there is none; null when its worker
// cannot be started.
std::shared_ptr<TerminateTask> GetOrStartTerminateTask();
std::shared_ptr<TerminateTask> GetTerminateTask();
// limitMs <= 0 waits without limit. A time-out leaves the task pending (its worker keeps
// running and stays joinable); the waiter that sees it done joins the worker.
int WaitTerminateTask(const std::shared_ptr<TerminateTask>& task, int limitMs);

// Waits for a terminate that outlived its caller's limit and joins its worker, so no
// thread of the media server outlives the RTMP runtime that started it. 0 when there was
// none or it succeeded.
int CollectPendingTerminate();

}  // namespace zephcastlane::media_server

#endif  // CASTLANE_RTMP_MEDIA_SERVER_MEDIA_SERVER_LIFECYCLE_H
