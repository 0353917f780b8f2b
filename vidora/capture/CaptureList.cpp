#include "capture/CaptureList.h"

#include <algorithm>

namespace vidora::capture {

CaptureList& CaptureList::Instance() {
  static CaptureList list;
  return list;
}

void CaptureList::Append(StreamCaptureCore* core, std::weak_ptr<CaptureOwner> owner) {
  const bool owned = !owner.expired();
  entries_.push_back(Entry{core, std::move(owner), owned});
}

bool CaptureList::Remove(const StreamCaptureCore* core) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [core](const Entry& entry) { return entry.core == core; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

StreamCaptureCore* CaptureList::FrontUnowned() const {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [](const Entry& entry) { return !entry.owned; });
  return it == entries_.end() ? nullptr : it->core;
}

std::vector<std::shared_ptr<CaptureOwner>> CaptureList::TakeOwned() {
  std::vector<std::shared_ptr<CaptureOwner>> owners;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->owned) {
      ++it;
      continue;
    }
    if (auto owner = it->owner.lock()) owners.push_back(std::move(owner));
    it = entries_.erase(it);
  }
  return owners;
}

}  // namespace vidora::capture
