#include "core/library_frame.h"

#include <utility>
#include <vector>

namespace zephcc::core {
namespace {

struct PendingDisposal {
  void (*dispose)(void*);
  void* object;
};

thread_local int t_frame_depth = 0;
thread_local std::vector<PendingDisposal>* t_pending = nullptr;

void RunPending() noexcept {
  // Disposal may open frames of its own (a service that stops its runtimes delivers events);
  // those frames see depth 0 again only after this loop, so take the list first.
  while (t_pending != nullptr && !t_pending->empty()) {
    std::vector<PendingDisposal> batch = std::move(*t_pending);
    t_pending->clear();
    for (const PendingDisposal& item : batch) item.dispose(item.object);
  }
  delete t_pending;
  t_pending = nullptr;
}

}  // namespace

LibraryFrame::LibraryFrame() noexcept { ++t_frame_depth; }

LibraryFrame::~LibraryFrame() {
  if (--t_frame_depth == 0 && t_pending != nullptr) {
    ++t_frame_depth;  // disposal runs inside a frame of its own
    RunPending();
    --t_frame_depth;
  }
}

bool LibraryFrame::Active() noexcept { return t_frame_depth > 0; }

void DisposeWhenUnwound(void (*dispose)(void*), void* object) noexcept {
  if (t_frame_depth == 0) {
    dispose(object);
    return;
  }
  try {
    if (t_pending == nullptr) t_pending = new std::vector<PendingDisposal>();
    t_pending->push_back(PendingDisposal{dispose, object});
  } catch (...) {
    dispose(object);
  }
}

}  // namespace zephcc::core
