#ifndef CASTLANE_DLNA_RENDERER_RENDERER_ACTION_H
#define CASTLANE_DLNA_RENDERER_RENDERER_ACTION_H

#include <cstdint>
#include <string>

namespace zephcastlane::dlna {

// Numbers of the control actions a renderer device hands on.
enum RendererActionType : std::int32_t {
  kActionGetCurrentConnectionInfo = 0,
  kActionNext = 1,
  kActionPause = 2,
  kActionPlay = 3,
  kActionPrevious = 4,
  kActionSeek = 5,
  kActionStop = 6,
  kActionSetAVTransportURI = 7,
  kActionSetPlayMode = 8,
  kActionSetVolume = 9,
  kActionSetVolumeDB = 10,
  kActionGetVolumeDBRange = 11,
  kActionSetMute = 12,
};

// One control action as the sender sent it: the argument texts stay unparsed (a seek target in
// the sender's notation, metadata as DIDL-Lite text). Unused fields are empty.
struct RendererAction {
  std::int32_t type = 0;
  std::string uri;
  std::string metadata;
  std::string target;
  std::string channel;
  std::string value;
};

// A device's announcement state as the renderer runtime tracks it.
enum RendererState : std::int32_t {
  kRendererNotAnnounced = 0,
  kRendererAnnounced = 1,
  kRendererReleased = 2,
};

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_DLNA_RENDERER_RENDERER_ACTION_H
