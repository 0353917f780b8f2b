#ifndef CASTLANE_RTMP_MEDIA_SERVER_STREAM_TAPS_H
#define CASTLANE_RTMP_MEDIA_SERVER_STREAM_TAPS_H

#include <string>

#include "rtmp/kit/media_source.h"

// How registered streams become stream-changed reports and packets: one tap per track and
// codec, H.264/H.265 frames merged into access units, and polling for tracks a publisher
// announces after its stream went on line.
namespace zephcastlane::media_server {

// The kit's media-changed listener.
void OnMediaChanged(bool registered, const kit::MediaSource::Ptr& source);
// Delivers one stream-changed callback through the gate.
void NotifyStreamChanged(int online, const std::string& key);
// Releases every tap and polling timer (stop and terminate).
void RemoveAllStreamTaps();
// The MediaServerCodec number of a kit codec.
int MapCodecId(int kitCodec);

}  // namespace zephcastlane::media_server

#endif  // CASTLANE_RTMP_MEDIA_SERVER_STREAM_TAPS_H
