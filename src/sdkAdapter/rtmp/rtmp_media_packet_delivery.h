#ifndef ZEPH_SDKADAPTER_RTMP_RTMP_MEDIA_PACKET_DELIVERY_H
#define ZEPH_SDKADAPTER_RTMP_RTMP_MEDIA_PACKET_DELIVERY_H

#include <QMutex>

#include "zephcc/zephcc.h"

namespace castlane_sdk_rtmp {

class CastlaneSdkRtmpReceiverSessionAdapter;

// The way from the library's packet thread into one session adapter. The manager adapter keeps
// a shared reference and delivers through it outside its own lock; the session adapter closes
// it before it (or the receiver it belongs to) is destroyed. close() waits for a packet in
// flight, so no packet reaches a destroyed adapter or receiver.
class RtmpMediaPacketDelivery {
 public:
  explicit RtmpMediaPacketDelivery(CastlaneSdkRtmpReceiverSessionAdapter* adapter) : adapter_(adapter) {}
  RtmpMediaPacketDelivery(const RtmpMediaPacketDelivery&) = delete;
  RtmpMediaPacketDelivery& operator=(const RtmpMediaPacketDelivery&) = delete;

  // False once closed.
  bool deliver(const zephcc_rtmp_media_packet_t& packet);
  // Must not be called from inside a delivery (its receivers run on the packet thread).
  void close();

 private:
  // Held for a whole delivery, so close() returns only when none is in flight.
  QMutex mutex_;
  CastlaneSdkRtmpReceiverSessionAdapter* adapter_;  // guarded by mutex_; null once closed
};

}  // namespace castlane_sdk_rtmp

#endif  // ZEPH_SDKADAPTER_RTMP_RTMP_MEDIA_PACKET_DELIVERY_H
