#ifndef ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_RECEIVER_IOS_WIRELESS_H
#define ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_RECEIVER_IOS_WIRELESS_H

#include <QByteArray>

#include <memory>

#include "network/receiver/receiver_object.h"
#include "network/receiver_ios_wireless/airplay_audio_decoder.h"
#include "network/receiver_ios_wireless/ios_wireless_receiver_proxy.h"
#include "services/cast_screen_service_common/cast_screen_types.h"

namespace castlane_sdk_ios_airplay {
class CastlaneSdkIosAirPlayReceiverSessionAdapter;
}

// Shows one Apple device casting over AirPlay: the video goes to the media process as it
// comes, the audio is decoded here (PCM, Apple Lossless, AAC-LC or AAC-ELD) and handed on as
// 16-bit PCM. Video and audio are taken on the proxy thread; the rest on the GUI thread.
class ReceiverIOSWireless : public ReceiverObject {
  Q_OBJECT

 public:
  using Adapter = castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter;

  explicit ReceiverIOSWireless(QObject* parent = nullptr);
  ~ReceiverIOSWireless() override;

  // False for a null adapter or a second call; the media manager then finishes the receiver.
  bool init(Adapter* adapter, const CastScreen::TargetDevice& device);
  using ReceiverObject::init;
  void reportDecoderUnavailable(int code);
  void freeAudioDecoder();
  bool close() override;
  void clear() override;

 public slots:
  void onSetVideoCodec(int codec);
  void onFinished();
  void onAudioEnd();
  void onAudioFlush();
  void onAudioSetVolume(double volume);
  void onSdkVideoData(QByteArray chunk);
  void onSdkAudioInitialize(int compressionType);
  void onSdkAudioData(int codec, QByteArray frame);
  void onSdkAudioMetadata(QByteArray bytes);
  void onSdkAudioArtwork(QByteArray bytes);
  void onSdkVideoSize(float, float, float, float) {}
  void onSdkVideoPaused() {}
  void onSdkVideoResumed() {}
  void onSdkVideoEnded() {}
  void onSdkAudioProgress(unsigned int, unsigned int, unsigned int) {}

 private:
  Adapter* adapter_ = nullptr;  // not owned
  std::unique_ptr<IosWirelessReceiverProxy> proxy_;
  // Touched on the proxy thread while a session streams; on the GUI thread only while that
  // thread is blocked in a proxy slot or the proxy has stopped.
  std::unique_ptr<AirPlayAudioDecoder> audioDecoder_;
  bool audioOnlyFormat_ = false;
};

#endif  // ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_RECEIVER_IOS_WIRELESS_H
