#ifndef VIDORA_CAPTURE_CAPTURELIST_H
#define VIDORA_CAPTURE_CAPTURELIST_H

// Every live capture object of the process, so that the engine's stop can release what
// its hosts left behind. Guarded by the engine's global lock: every caller holds it.

#include <list>
#include <memory>
#include <vector>

namespace vidora::capture {

class StreamCaptureCore;

// A part of the library that owns a listed capture object itself (a URL-mode decoder).
// The engine's stop must not free such an object under its owner: it asks the owner to
// close it instead, and unlists it, so the owner frees it whenever it is done with it.
class CaptureOwner {
 public:
  virtual ~CaptureOwner() = default;
  // Closes the capture object and waits until its sessions are gone; keeps the object.
  virtual void OnEngineStopping() = 0;
};

class CaptureList {
 public:
  static CaptureList& Instance();

  void Append(StreamCaptureCore* core, std::weak_ptr<CaptureOwner> owner = {});
  // Unlinks the object's entry; false when it is not listed.
  bool Remove(const StreamCaptureCore* core);
  // The oldest object that no part of the library owns, or null.
  StreamCaptureCore* FrontUnowned() const;
  int Count() const { return static_cast<int>(entries_.size()); }
  // Unlinks every owned object and returns the owners that are still alive.
  std::vector<std::shared_ptr<CaptureOwner>> TakeOwned();

 private:
  struct Entry {
    StreamCaptureCore* core;
    std::weak_ptr<CaptureOwner> owner;
    bool owned;
  };
  std::list<Entry> entries_;
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_CAPTURELIST_H
