#ifndef ZEPH_COMMON_CRASH_DUMP_WRITER_H
#define ZEPH_COMMON_CRASH_DUMP_WRITER_H

#include <signal.h>

// Writes the crash dump of the current process to `path` (mode 0600) using only
// async-signal-safe calls: a small text record of the signal, its code, the fault address,
// the thread, the time and the raw return addresses, then a copy of /proc/self/maps so the
// addresses can be resolved later. Returns false when the file could not be created.
bool writeCrashDump(const char* path, int signalNumber, const siginfo_t* info);

#endif  // ZEPH_COMMON_CRASH_DUMP_WRITER_H
