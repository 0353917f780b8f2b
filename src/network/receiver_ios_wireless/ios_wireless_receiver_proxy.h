#ifndef ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_IOS_WIRELESS_RECEIVER_PROXY_H
#define ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_IOS_WIRELESS_RECEIVER_PROXY_H

#include <QByteArray>

#include "network/receiver/receiver_proxy.h"

class ReceiverIOSWireless;

// Runs the AirPlay receiver's video and audio intake on the proxy thread.
class IosWirelessReceiverProxy : public ReceiverProxy {
  Q_OBJECT

 public:
  explicit IosWirelessReceiverProxy(ReceiverIOSWireless* receiver) : receiver_(receiver) {}

 public slots:
  void onSetVideoCodecProxy(int codec);
  void onSdkVideoDataProxy(QByteArray chunk);
  void onSdkAudioInitializeProxy(int compressionType);
  void onSdkAudioDataProxy(int codec, QByteArray frame);
  void onSdkAudioMetadataProxy(QByteArray bytes);
  void onSdkAudioArtworkProxy(QByteArray bytes);

 private:
  ReceiverIOSWireless* receiver_;
};

#endif  // ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_IOS_WIRELESS_RECEIVER_PROXY_H
