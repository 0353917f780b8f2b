// Marks what libQTessella exports. The program and the crash report uploader derive from the
// library's classes, so classes are exported whole.
#pragma once

#if defined(QTESSELLA_STATIC)
#define QTESSELLA_EXPORT
#else
#define QTESSELLA_EXPORT __attribute__((visibility("default")))
#endif
