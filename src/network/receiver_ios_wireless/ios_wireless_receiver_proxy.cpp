#include "network/receiver_ios_wireless/ios_wireless_receiver_proxy.h"

#include "network/receiver_ios_wireless/receiver_ios_wireless.h"

void IosWirelessReceiverProxy::onSetVideoCodecProxy(int codec) { receiver_->onSetVideoCodec(codec); }
void IosWirelessReceiverProxy::onSdkVideoDataProxy(QByteArray chunk) {
  receiver_->onSdkVideoData(std::move(chunk));
}
void IosWirelessReceiverProxy::onSdkAudioInitializeProxy(int compressionType) {
  receiver_->onSdkAudioInitialize(compressionType);
}
void IosWirelessReceiverProxy::onSdkAudioDataProxy(int codec, QByteArray frame) {
  receiver_->onSdkAudioData(codec, std::move(frame));
}
void IosWirelessReceiverProxy::onSdkAudioMetadataProxy(QByteArray bytes) {
  receiver_->onSdkAudioMetadata(std::move(bytes));
}
void IosWirelessReceiverProxy::onSdkAudioArtworkProxy(QByteArray bytes) {
  receiver_->onSdkAudioArtwork(std::move(bytes));
}
