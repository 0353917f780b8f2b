#ifndef CASTLANE_CORE_LIBRARY_FRAME_H
#define CASTLANE_CORE_LIBRARY_FRAME_H

// Keeps library objects alive while a thread still runs inside them.
//
// The host may call back into the library from its event callback or from a provider answer
// handler, and may release a service or destroy a session there. The calls that led into the
// callback are still on the thread's stack and will touch their object once the callback returns.
// Every library entry (the exports, the route sinks, a delivery) opens a LibraryFrame; an object
// whose last owner lets go while a frame is open on that thread is disposed of when the thread's
// outermost frame closes, so nothing the stack still uses is freed under it.
namespace zephcc::core {

class LibraryFrame {
 public:
  LibraryFrame() noexcept;
  ~LibraryFrame();
  LibraryFrame(const LibraryFrame&) = delete;
  LibraryFrame& operator=(const LibraryFrame&) = delete;

  // Whether the calling thread is inside at least one frame.
  static bool Active() noexcept;
};

// Runs dispose(object) now when no frame is open on the calling thread, else when the outermost
// frame closes. Never throws: if the deferral cannot be recorded, it disposes at once.
void DisposeWhenUnwound(void (*dispose)(void*), void* object) noexcept;

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_LIBRARY_FRAME_H
