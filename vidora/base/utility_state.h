#ifndef VIDORA_BASE_UTILITY_STATE_H
#define VIDORA_BASE_UTILITY_STATE_H

// Process-wide switches of the utility layer that other layers of the library read.

// Whether the callback-semaphore mode is on: results go to waiting host threads through
// hand-off records instead of callbacks.
bool IsCallbackSemEnabled();

#endif  // VIDORA_BASE_UTILITY_STATE_H
