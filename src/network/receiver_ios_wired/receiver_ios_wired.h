#ifndef ZEPH_NETWORK_RECEIVER_IOS_WIRED_RECEIVER_IOS_WIRED_H
#define ZEPH_NETWORK_RECEIVER_IOS_WIRED_RECEIVER_IOS_WIRED_H

#include <QByteArray>

#include <atomic>
#include <memory>

#include "network/receiver/receiver_object.h"
#include "network/receiver_ios_wired/ios_wired_receiver_proxy.h"
#include "services/cast_screen_service_common/cast_screen_types.h"

namespace castlane_sdk_ios_wired {
class CastlaneSdkIosWiredReceiverSessionAdapter;
}

// Shows one iPhone or iPad connected by USB: H.264 chunks and 16-bit PCM go to the media
// process on the proxy thread; audio is taken only once the route has announced its format.
class ReceiverIOSWired : public ReceiverObject {
  Q_OBJECT

 public:
  using Adapter = castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverSessionAdapter;

  explicit ReceiverIOSWired(QObject* parent = nullptr);
  ~ReceiverIOSWired() override;

  // False for a missing or unconfigured adapter; nothing is connected then.
  bool init(Adapter* adapter);
  using ReceiverObject::init;
  bool close() override;
  void clear() override;

 signals:
  void sig_close(CastScreen::CastScreenCloseFlag flag);

 public slots:
  void onInitAudioFormat(int channels, int sampleRate);
  void onAudioData(QByteArray data);
  void onAudioEnd();
  void onAudioSetVolume(int) {}
  void onAudioMetadata(QByteArray data);
  void onAudioCoverart(QByteArray data);
  void onAudioFlush();
  void onVideoData(QByteArray data);
  void onVideoDataEnd() {}
  void onFinished();

 private:
  Adapter* adapter_ = nullptr;  // a child of the receiver
  std::atomic<bool> awaitingAudioFormat_{true};
  std::unique_ptr<IosWiredReceiverProxy> proxy_;
};

#endif  // ZEPH_NETWORK_RECEIVER_IOS_WIRED_RECEIVER_IOS_WIRED_H
