#ifndef VIDORA_BASE_LOG_LEVELS_H
#define VIDORA_BASE_LOG_LEVELS_H

#include <cstdint>

namespace vidora::base {

// The levels of SCLog, by name.
enum LogLevel : int32_t { kLogInfo = 0, kLogWarning = 1, kLogError = 2, kLogCritical = 3 };

}  // namespace vidora::base

#endif  // VIDORA_BASE_LOG_LEVELS_H
