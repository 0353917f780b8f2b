#ifndef ZEPH_NETWORK_RECEIVER_RTMP_RECEIVER_RTMP_H
#define ZEPH_NETWORK_RECEIVER_RTMP_RECEIVER_RTMP_H

#include <QMutex>
#include <QPointer>
#include <QString>

#include <cstdint>

#include "network/receiver/receiver_object.h"
#include "network/receiver_rtmp/rtmp_packet_gate.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_types.h"

namespace castlane_sdk_rtmp {
class CastlaneSdkRtmpReceiverSessionAdapter;
}

// Shows one stream published to this computer's RTMP service. In packet mode the library's
// demultiplexed frames go to the stream player (taken on the library's packet thread); in URL
// mode the file player pulls the stream from the local service.
class ReceiverRTMP : public ReceiverObject {
  Q_OBJECT

 public:
  using Adapter = castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter;

  explicit ReceiverRTMP(QObject* parent = nullptr);
  // Stops the packets first: they run on the library's thread into this object's members.
  ~ReceiverRTMP() override;

  // The media mode comes from the service configuration; `servicePort` is the port the
  // service is bound to, where URL mode pulls the stream from.
  void init(Adapter* adapter, const castlane_sdk_rtmp::RtmpServiceConfig& config,
            quint32 servicePort);
  using ReceiverObject::init;
  void startPacketPlayback();
  int mapAvMediaError(int error) const;
  void reportAppMediaError(int code);
  bool close() override;

 public slots:
  void openPlaybackUrl(const QString& url);
  void handleMediaPacket(const castlane_sdk_rtmp::RtmpMediaPacket& packet);
  void finishFromSdk();
  void handleDecoderError(int error);
  void handlePlayerFinished();

 private:
  void connectProcessSignals(bool urlMode);
  void finish();

  QPointer<Adapter> adapter_;  // a child of the receiver
  bool packetPlayback_ = true;
  quint32 servicePort_ = 0;

  // Held for a whole packet, push included, so close() cannot interleave with a push;
  // taken before the base's lock, never after.
  QMutex packetLock_;
  RtmpPacketGate gate_;  // guarded by packetLock_
};

#endif  // ZEPH_NETWORK_RECEIVER_RTMP_RECEIVER_RTMP_H
