#ifndef ZEPH_SDKADAPTER_RTMP_CASTLANE_SDK_RTMP_RECEIVER_SESSION_ADAPTER_H
#define ZEPH_SDKADAPTER_RTMP_CASTLANE_SDK_RTMP_RECEIVER_SESSION_ADAPTER_H

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

#include "sdkAdapter/rtmp/castlane_sdk_rtmp_types.h"
#include "sdkAdapter/rtmp/rtmp_media_packet_delivery.h"
#include "services/cast_screen_service_common/cast_screen_types.h"

namespace castlane_sdk_rtmp {

// One publishing session as its RTMP receiver sees it: the playback URL or the media packets
// come in, the receiver's close, decoder error and end of playback go out.
class CastlaneSdkRtmpReceiverSessionAdapter : public QObject {
  Q_OBJECT

 public:
  CastlaneSdkRtmpReceiverSessionAdapter(QString sessionId, quint64 sessionGeneration,
                                        const QString& deviceName, QObject* parent = nullptr);
  // Waits for a packet in flight to this adapter.
  ~CastlaneSdkRtmpReceiverSessionAdapter() override;

  QString sessionId() const { return sessionId_; }
  quint64 sessionGeneration() const { return sessionGeneration_; }
  QString playbackUrl() const { return playbackUrl_; }
  CastScreen::TargetDevice targetDevice() const { return device_; }
  bool terminalFromSdk() const { return terminalFromSdk_; }
  bool closeSubmitted() const { return closeSubmitted_; }

  // Called by the manager adapter.
  void setDeviceState(int32_t state) { device_.state = state; }
  bool deliverPlaybackUrl(const QString& url);
  // On the library's packet thread: copies the bytes and emits them.
  bool deliverMediaPacket(const zephcc_rtmp_media_packet_t& packet);
  // The manager adapter delivers packets through this, never through the adapter itself.
  std::shared_ptr<RtmpMediaPacketDelivery> mediaPacketDelivery() const { return mediaPacketDelivery_; }
  // No packet is delivered after this returns. A receiver connected directly to
  // signalMediaPacket calls it before its own members go; never from inside a delivery.
  void stopMediaPackets() { mediaPacketDelivery_->close(); }
  bool submitLocalClose(zephcc_rtmp_close_reason_e reason);
  bool finishFromSdk();

 public slots:
  void reportUserClose();
  void reportDecoderError(int appMediaErrorCode);
  void reportPlayerFinished();

 signals:
  void signalPlaybackUrl(QString playbackUrl);
  void signalMediaPacket(castlane_sdk_rtmp::RtmpMediaPacket packet);
  void signalFinished();
  void signalCloseRequested(castlane_sdk_rtmp::RtmpCloseRequest request);
  void signalMediaError(CastScreen::TargetDevice device, int appMediaErrorCode);

 private:
  const QString sessionId_;
  const quint64 sessionGeneration_;
  QString playbackUrl_;
  CastScreen::TargetDevice device_;
  bool urlDelivered_ = false;
  // Set on the manager adapter's thread, read by the receiver's slots.
  std::atomic<bool> terminalFromSdk_{false};
  std::atomic<bool> closeSubmitted_{false};
  bool mediaErrorReported_ = false;
  const std::shared_ptr<RtmpMediaPacketDelivery> mediaPacketDelivery_ =
      std::make_shared<RtmpMediaPacketDelivery>(this);
};

}  // namespace castlane_sdk_rtmp

Q_DECLARE_METATYPE(castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter*)

#endif  // ZEPH_SDKADAPTER_RTMP_CASTLANE_SDK_RTMP_RECEIVER_SESSION_ADAPTER_H
