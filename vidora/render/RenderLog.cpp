#include "render/RenderLog.h"

#include <cstdarg>
#include <cstdio>

namespace vidora::render {

void RenderLogError(const char* format, ...) {
  char line[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  std::fprintf(stderr, "[render] %s\n", line);
}

}  // namespace vidora::render
