#include "network/receiver_ios_wired/receiver_ios_wired.h"

#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_receiver_session_adapter.h"

namespace {

unsigned char* ownBytes(QByteArray& bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());  // detaches a shared array
}

}  // namespace

ReceiverIOSWired::ReceiverIOSWired(QObject* parent)
    : ReceiverObject(parent), proxy_(std::make_unique<IosWiredReceiverProxy>(this)) {
  proxy_->start();
}

ReceiverIOSWired::~ReceiverIOSWired() { proxy_.reset(); }

bool ReceiverIOSWired::init(Adapter* adapter) {
  if (adapter == nullptr || !adapter->isConfigured()) return false;
  adapter_ = adapter;
  const castlane_sdk_ios_wired::IosWiredReceiverInitialization record = adapter->initialization();
  IosWiredReceiverProxy* proxy = proxy_.get();
  constexpr auto blocking = Qt::BlockingQueuedConnection;
  connect(this, &ReceiverIOSWired::sig_close, adapter, &Adapter::requestClose);
  connect(adapter, &Adapter::signalSessionFinished, this, &ReceiverIOSWired::onFinished);
  connect(adapter, &Adapter::signalInitAudioFormat, this, &ReceiverIOSWired::onInitAudioFormat);
  connect(adapter, &Adapter::signalAudioData, proxy, &IosWiredReceiverProxy::onAudioDataProxy,
          blocking);
  connect(adapter, &Adapter::signalAudioEnd, this, &ReceiverIOSWired::onAudioEnd);
  connect(adapter, &Adapter::signalAudioSetVolume, this, &ReceiverIOSWired::onAudioSetVolume);
  connect(adapter, &Adapter::signalAudioMetadata, proxy,
          &IosWiredReceiverProxy::onAudioMetadataProxy, blocking);
  connect(adapter, &Adapter::signalAudioArtwork, proxy,
          &IosWiredReceiverProxy::onAudioCoverartProxy, blocking);
  connect(adapter, &Adapter::signalAudioFlush, this, &ReceiverIOSWired::onAudioFlush);
  connect(adapter, &Adapter::signalVideoData, proxy, &IosWiredReceiverProxy::onVideoDataProxy,
          blocking);
  connect(adapter, &Adapter::signalVideoEnd, this, &ReceiverIOSWired::onVideoDataEnd);
  connect(this, &ReceiverObject::sig_videoScreenStatus, adapter,
          &Adapter::requestVideoOrientation);

  setDeviceName(record.deviceName);
  setDeviceID(record.deviceId);
  setDeviceGuid(record.deviceGuid);
  setDeviceConnectType(record.connectType);
  createWindow(static_cast<RenderContextType>(record.renderContextType), 3, true);
  connect(this, &ReceiverObject::sig_error, adapter, &Adapter::requestMediaError,
          Qt::QueuedConnection);
  init();
  setAudioOffset(record.audioOffset);
  setVideoCodecID(record.videoCodecId);
  return true;
}

void ReceiverIOSWired::onInitAudioFormat(int channels, int sampleRate) {
  setAudioCodecID(0);  // PCM: nothing to decode
  setAudioFormat(1);   // signed 16-bit interleaved
  setAudioChannels(channels);
  setAudioSamplerate(sampleRate);
  awaitingAudioFormat_.store(false);
}

void ReceiverIOSWired::onAudioData(QByteArray data) {
  if (awaitingAudioFormat_.load()) return;
  pushAudioPacket(0, ownBytes(data), static_cast<int>(data.size()), false);
}

void ReceiverIOSWired::onAudioEnd() { pushAudioEnd(); }
void ReceiverIOSWired::onAudioFlush() { pushAudioFlush(); }

void ReceiverIOSWired::onAudioMetadata(QByteArray data) {
  setAudioOffset(300);
  pushMetadata(data);
}

void ReceiverIOSWired::onAudioCoverart(QByteArray data) {
  setAudioOffset(300);
  pushAudioConverart(data);
}

void ReceiverIOSWired::onVideoData(QByteArray data) {
  pushVideoStream(0, ownBytes(data), static_cast<int>(data.size()));
}

void ReceiverIOSWired::onFinished() {
  peerEnded_ = true;
  clear();
  close();
}

bool ReceiverIOSWired::close() {
  const bool result = ReceiverObject::close();
  if (!result || released_.load()) return result;
  released_.store(true);
  if (!peerEnded_) emit sig_close(CastScreen::CastScreenCloseFlag::UserClose);
  clear();
  return result;
}

void ReceiverIOSWired::clear() { ReceiverObject::clear(); }
