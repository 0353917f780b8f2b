#ifndef ZEPH_NETWORK_RECEIVER_IOS_WIRED_IOS_WIRED_RECEIVER_PROXY_H
#define ZEPH_NETWORK_RECEIVER_IOS_WIRED_IOS_WIRED_RECEIVER_PROXY_H

#include <QByteArray>

#include "network/receiver/receiver_proxy.h"

class ReceiverIOSWired;

// Runs the iOS wired receiver's video, audio and track-data intake on the proxy thread.
class IosWiredReceiverProxy : public ReceiverProxy {
  Q_OBJECT

 public:
  explicit IosWiredReceiverProxy(ReceiverIOSWired* receiver) : receiver_(receiver) {}

 public slots:
  void onAudioDataProxy(QByteArray data);
  void onVideoDataProxy(QByteArray data);
  void onAudioMetadataProxy(QByteArray data);
  void onAudioCoverartProxy(QByteArray data);

 private:
  ReceiverIOSWired* receiver_;
};

#endif  // ZEPH_NETWORK_RECEIVER_IOS_WIRED_IOS_WIRED_RECEIVER_PROXY_H
