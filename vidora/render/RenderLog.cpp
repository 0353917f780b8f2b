#include "render/RenderLog.h"

#include <cstdarg>
#include <cstdio>

#include "vidora/sc_utility.h"

namespace vidora::render {
namespace {
constexpr int32_t kLogError = 2;
}

void RenderLogError(const char* format, ...) {
  char line[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  SCLog(kLogError, "%s", line);
}

}  // namespace vidora::render
