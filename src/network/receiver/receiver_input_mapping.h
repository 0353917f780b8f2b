#ifndef ZEPH_NETWORK_RECEIVER_RECEIVER_INPUT_MAPPING_H
#define ZEPH_NETWORK_RECEIVER_RECEIVER_INPUT_MAPPING_H

#include "av/av_media_input_event.h"

// A pointer event on the shown picture as it lies on the sender's screen: the mirror is undone
// first, then the rotation (degrees 0, 90, 180 or 270). Key events pass unchanged. Without a
// usable draw-area size only the normalised position is mapped.
AVMediaInputEvent mapReceiverInputEvent(const AVMediaInputEvent& event, bool mirrored,
                                        int degrees);

#endif  // ZEPH_NETWORK_RECEIVER_RECEIVER_INPUT_MAPPING_H
