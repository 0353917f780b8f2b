#include "media/av_error.h"

extern "C" {
#include <libavutil/error.h>
}

namespace vidora::media {

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace vidora::media
