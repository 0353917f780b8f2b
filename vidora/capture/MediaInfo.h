#ifndef VIDORA_CAPTURE_MEDIAINFO_H
#define VIDORA_CAPTURE_MEDIAINFO_H

// Media information of an opened input: format name, duration, bit rate and a text that
// describes the streams the way FFmpeg's input dump does.

#include <memory>
#include <string>

#include "vidora/stream_capture_engine.h"

struct AVFormatContext;

namespace vidora::capture {

// Null for a null context. The record's text pointers are left for the owner to set.
std::unique_ptr<SCMediaInfo> GetMeidaInfoInternal(AVFormatContext* context,
                                                  std::string& formatName, std::string& text);

// printf-style formatting into a bounded buffer.
std::string AssemblyBuffer(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_MEDIAINFO_H
