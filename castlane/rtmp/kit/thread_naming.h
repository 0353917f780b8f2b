#ifndef CASTLANE_RTMP_KIT_THREAD_NAMING_H
#define CASTLANE_RTMP_KIT_THREAD_NAMING_H

#include <string>

namespace zephcastlane::kit {

// Linux keeps 15 characters of a thread name; longer names are cut, never refused.
void SetCurrentThreadName(const std::string& name);

// Best effort: the kit's highest priority keeps the default, lower ones are niced down.
// Never real-time, never above the default, and a refusal is ignored.
void SetCurrentThreadPriority(int kitPriority);

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_THREAD_NAMING_H
