#include "av/graphics/graphics_faults.h"

#include <array>
#include <mutex>

namespace {

struct Armed {
  int result = 0;
  int times = 0;
};

std::mutex g_mutex;
std::array<Armed, static_cast<std::size_t>(GraphicsOperation::Count)> g_armed;

}  // namespace

void GraphicsFaults::failNext(GraphicsOperation operation, int result, int times) {
  std::lock_guard lock(g_mutex);
  g_armed[static_cast<std::size_t>(operation)] = {result, times};
}

void GraphicsFaults::clear() {
  std::lock_guard lock(g_mutex);
  g_armed.fill({});
}

int GraphicsFaults::take(GraphicsOperation operation) {
  std::lock_guard lock(g_mutex);
  Armed& armed = g_armed[static_cast<std::size_t>(operation)];
  if (armed.times <= 0) return 0;
  --armed.times;
  return armed.result;
}
