#ifndef VIDORA_MEDIA_AV_ERROR_H
#define VIDORA_MEDIA_AV_ERROR_H

#include <string>

namespace vidora::media {

// FFmpeg's text for an error code (AVERROR(...)); a generic text for unknown codes.
std::string ErrorText(int code);

}  // namespace vidora::media

#endif  // VIDORA_MEDIA_AV_ERROR_H
