#include "media/av_ptr.h"

extern "C" {
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace vidora::media {

void SwsContextDeleter::operator()(SwsContext* context) const { sws_freeContext(context); }

void SwrContextDeleter::operator()(SwrContext* context) const { swr_free(&context); }

}  // namespace vidora::media
