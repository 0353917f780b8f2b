#include "network/receiver_ios_wired/ios_wired_receiver_proxy.h"

#include "network/receiver_ios_wired/receiver_ios_wired.h"

void IosWiredReceiverProxy::onAudioDataProxy(QByteArray data) { receiver_->onAudioData(std::move(data)); }
void IosWiredReceiverProxy::onVideoDataProxy(QByteArray data) { receiver_->onVideoData(std::move(data)); }
void IosWiredReceiverProxy::onAudioMetadataProxy(QByteArray data) {
  receiver_->onAudioMetadata(std::move(data));
}
void IosWiredReceiverProxy::onAudioCoverartProxy(QByteArray data) {
  receiver_->onAudioCoverart(std::move(data));
}
