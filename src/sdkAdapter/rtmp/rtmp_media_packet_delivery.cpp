#include "sdkAdapter/rtmp/rtmp_media_packet_delivery.h"

#include <QMutexLocker>

#include "sdkAdapter/rtmp/castlane_sdk_rtmp_receiver_session_adapter.h"

namespace castlane_sdk_rtmp {

bool RtmpMediaPacketDelivery::deliver(const zephcc_rtmp_media_packet_t& packet) {
  QMutexLocker lock(&mutex_);
  return adapter_ != nullptr && adapter_->deliverMediaPacket(packet);
}

void RtmpMediaPacketDelivery::close() {
  QMutexLocker lock(&mutex_);
  adapter_ = nullptr;
}

}  // namespace castlane_sdk_rtmp
