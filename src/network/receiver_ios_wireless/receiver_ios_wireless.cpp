#include "network/receiver_ios_wireless/receiver_ios_wireless.h"

#include "base/log_msg.h"
#include "network/receiver_ios_wireless/airplay_audio_decoder_none.h"
#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_receiver_session_adapter.h"

namespace {

constexpr int kUnsupportedVideoCodec = 52005;
constexpr int kAudioDecoderUnavailable = 52007;
constexpr int kCodecH264 = 27;
constexpr int kCodecHevc = 173;

// Detaches a shared array so the pointer handed on is its own.
unsigned char* ownBytes(QByteArray& bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());
}

}  // namespace

ReceiverIOSWireless::ReceiverIOSWireless(QObject* parent)
    : ReceiverObject(parent), proxy_(std::make_unique<IosWirelessReceiverProxy>(this)) {
  proxy_->start();
}

ReceiverIOSWireless::~ReceiverIOSWireless() {
  audioDecoder_.reset();
  proxy_.reset();  // stops the proxy thread before the receiver goes
}

bool ReceiverIOSWireless::init(Adapter* adapter, const CastScreen::TargetDevice& device) {
  if (adapter == nullptr || adapter_ != nullptr) return false;
  adapter_ = adapter;
  IosWirelessReceiverProxy* proxy = proxy_.get();
  connect(adapter, &Adapter::signalVideoCodec, proxy,
          &IosWirelessReceiverProxy::onSetVideoCodecProxy, Qt::BlockingQueuedConnection);
  connect(adapter, &Adapter::signalVideoData, proxy,
          &IosWirelessReceiverProxy::onSdkVideoDataProxy, Qt::BlockingQueuedConnection);
  connect(adapter, &Adapter::signalAudioInitialize, proxy,
          &IosWirelessReceiverProxy::onSdkAudioInitializeProxy, Qt::BlockingQueuedConnection);
  connect(adapter, &Adapter::signalAudioData, proxy,
          &IosWirelessReceiverProxy::onSdkAudioDataProxy, Qt::BlockingQueuedConnection);
  connect(adapter, &Adapter::signalAudioMetadata, proxy,
          &IosWirelessReceiverProxy::onSdkAudioMetadataProxy, Qt::BlockingQueuedConnection);
  connect(adapter, &Adapter::signalAudioArtwork, proxy,
          &IosWirelessReceiverProxy::onSdkAudioArtworkProxy, Qt::BlockingQueuedConnection);

  connect(adapter, &Adapter::signalAudioEnd, this, &ReceiverIOSWireless::onAudioEnd);
  connect(adapter, &Adapter::signalAudioFlush, this, &ReceiverIOSWireless::onAudioFlush);
  connect(adapter, &Adapter::signalAudioSetVolume, this, &ReceiverIOSWireless::onAudioSetVolume);
  connect(adapter, &Adapter::signalVideoSize, this, &ReceiverIOSWireless::onSdkVideoSize);
  connect(adapter, &Adapter::signalVideoPaused, this, &ReceiverIOSWireless::onSdkVideoPaused);
  connect(adapter, &Adapter::signalVideoResumed, this, &ReceiverIOSWireless::onSdkVideoResumed);
  connect(adapter, &Adapter::signalVideoEnded, this, &ReceiverIOSWireless::onSdkVideoEnded);
  connect(adapter, &Adapter::signalAudioProgress, this, &ReceiverIOSWireless::onSdkAudioProgress);
  connect(adapter, &Adapter::signalSessionFinished, this, &ReceiverIOSWireless::onFinished);

  setDeviceName(device.deviceName);
  setDeviceID(device.deviceId);
  setDeviceGuid(device.identityText);
  setDeviceConnectType(device.connectType);
  createWindow(RenderContextAirPlay, 3, true);
  init();

  connect(this, &ReceiverObject::sig_error, adapter, &Adapter::requestMediaError,
          Qt::QueuedConnection);
  setAudioOffset(20);
  setAudioCodecID(0);  // the process gets PCM
  setAudioFormat(1);   // signed 16-bit interleaved
  return hasMediaProcess();
}

void ReceiverIOSWireless::reportDecoderUnavailable(int code) {
  if (adapter_ != nullptr) adapter_->reportDecoderUnavailable(code);
}

void ReceiverIOSWireless::freeAudioDecoder() { audioDecoder_.reset(); }

void ReceiverIOSWireless::onSetVideoCodec(int codec) {
  if (codec == 1) {
    setVideoCodecID(kCodecH264);
  } else if (codec == 2) {
    setVideoCodecID(kCodecHevc);
  } else {
    LOG(WARNING) << "AirPlay received unsupported video codec: " << codec;
    emit sig_error(kUnsupportedVideoCodec);
  }
}

void ReceiverIOSWireless::onFinished() {
  peerEnded_ = true;
  clear();
  close();
}

void ReceiverIOSWireless::onAudioEnd() { pushAudioEnd(); }
void ReceiverIOSWireless::onAudioFlush() { pushAudioFlush(); }
void ReceiverIOSWireless::onAudioSetVolume(double volume) {
  setVolumePrefix(static_cast<float>(volume));
}

void ReceiverIOSWireless::onSdkVideoData(QByteArray chunk) {
  pushVideoStream(0, ownBytes(chunk), static_cast<int>(chunk.size()));
}

void ReceiverIOSWireless::onSdkAudioInitialize(int compressionType) {
  freeAudioDecoder();
  audioOnlyFormat_ = compressionType == 1 || compressionType == 2 || compressionType == 4;
  audioDecoder_ = makeAirPlayAudioDecoder(compressionType);
  if (audioDecoder_->initDecoder()) return;
  audioDecoder_ = std::make_unique<AirPlayAudioDecoderNone>();
  reportDecoderUnavailable(kAudioDecoderUnavailable);
}

void ReceiverIOSWireless::onSdkAudioData(int codec, QByteArray frame) {
  Q_UNUSED(codec);
  if (released_.load()) return;
  if (!audioDecoder_) {
    // Audio before its format: the session goes on without sound.
    audioDecoder_ = std::make_unique<AirPlayAudioDecoderNone>();
    reportDecoderUnavailable(kAudioDecoderUnavailable);
    return;
  }
  unsigned char* out = nullptr;
  int outLength = 0;
  if (!audioDecoder_->decode(ownBytes(frame), static_cast<int>(frame.size()), &out, outLength)) {
    return;
  }
  setAudioChannels(audioDecoder_->channels());
  setAudioSamplerate(audioDecoder_->sampleRate());
  pushAudioPacket(0, out, outLength, audioOnlyFormat_);
  audioDecoder_->outputConsumed();
}

void ReceiverIOSWireless::onSdkAudioMetadata(QByteArray bytes) {
  setAudioOffset(300);
  pushMetadata(bytes);
}

void ReceiverIOSWireless::onSdkAudioArtwork(QByteArray bytes) {
  setAudioOffset(300);
  pushAudioConverart(bytes);
}

bool ReceiverIOSWireless::close() {
  if (released_.load()) return true;
  if (!ReceiverObject::close()) return false;
  released_.store(true);
  if (!peerEnded_ && adapter_ != nullptr) adapter_->requestClose();
  clear();
  return true;
}

void ReceiverIOSWireless::clear() {
  freeAudioDecoder();
  ReceiverObject::clear();
}
