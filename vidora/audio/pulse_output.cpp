// The PulseAudio back end: one playback stream on the server's default sink at the sink's
// rate and channel count, fed by the owner's pull callback on the stream's main-loop
// thread. PipeWire serves the same protocol.

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include "audio/audio_output.h"
#include "audio/pulse_connection.h"
#include "base/XMutex.h"
#include "base/XMutexLocker.h"
#include "base/export_guard.h"

namespace vidora::audio {

namespace {

constexpr const char* kClientName = "libVidora_2";
constexpr const char* kStreamName = "playback";
constexpr int kMaxChannels = 8;  // FFmpeg's default layouts end at 7.1
constexpr int kBytesPerSample = 4;

struct PulseOutput {
  std::unique_ptr<PulseConnection> connection;
  pa_stream* stream = nullptr;
  AudioPullCallback pull = nullptr;
  void* user = nullptr;
  int32_t buffer_bytes = 0;
  int32_t frame_bytes = 0;
  std::atomic<int32_t> closed{0};
  std::atomic<int32_t> running{0};
  std::atomic<int32_t> paused{0};
  std::atomic<int32_t> clear_requested{0};
  XMutex mutex;  // held around every pull and every change of paused
  int32_t channels = 0;
  int32_t sample_rate = 0;
  std::vector<uint8_t> chunk;
};

pa_channel_position_t positionOf(uint64_t bit) {
  switch (bit) {
    case AV_CH_FRONT_LEFT: return PA_CHANNEL_POSITION_FRONT_LEFT;
    case AV_CH_FRONT_RIGHT: return PA_CHANNEL_POSITION_FRONT_RIGHT;
    case AV_CH_FRONT_CENTER: return PA_CHANNEL_POSITION_FRONT_CENTER;
    case AV_CH_LOW_FREQUENCY: return PA_CHANNEL_POSITION_LFE;
    case AV_CH_BACK_LEFT: return PA_CHANNEL_POSITION_REAR_LEFT;
    case AV_CH_BACK_RIGHT: return PA_CHANNEL_POSITION_REAR_RIGHT;
    case AV_CH_FRONT_LEFT_OF_CENTER: return PA_CHANNEL_POSITION_FRONT_LEFT_OF_CENTER;
    case AV_CH_FRONT_RIGHT_OF_CENTER: return PA_CHANNEL_POSITION_FRONT_RIGHT_OF_CENTER;
    case AV_CH_BACK_CENTER: return PA_CHANNEL_POSITION_REAR_CENTER;
    case AV_CH_SIDE_LEFT: return PA_CHANNEL_POSITION_SIDE_LEFT;
    case AV_CH_SIDE_RIGHT: return PA_CHANNEL_POSITION_SIDE_RIGHT;
    case AV_CH_TOP_CENTER: return PA_CHANNEL_POSITION_TOP_CENTER;
    case AV_CH_TOP_FRONT_LEFT: return PA_CHANNEL_POSITION_TOP_FRONT_LEFT;
    case AV_CH_TOP_FRONT_CENTER: return PA_CHANNEL_POSITION_TOP_FRONT_CENTER;
    case AV_CH_TOP_FRONT_RIGHT: return PA_CHANNEL_POSITION_TOP_FRONT_RIGHT;
    case AV_CH_TOP_BACK_LEFT: return PA_CHANNEL_POSITION_TOP_REAR_LEFT;
    case AV_CH_TOP_BACK_CENTER: return PA_CHANNEL_POSITION_TOP_REAR_CENTER;
    case AV_CH_TOP_BACK_RIGHT: return PA_CHANNEL_POSITION_TOP_REAR_RIGHT;
    default: return PA_CHANNEL_POSITION_INVALID;
  }
}

// The server's map for FFmpeg's default layout of `channels`, in FFmpeg's channel order, so
// that what the owner converts to is what the stream is opened with.
pa_channel_map channelMapFor(int channels) {
  pa_channel_map map;
  pa_channel_map_init(&map);
  map.channels = static_cast<uint8_t>(channels);
  if (channels == 1) {
    map.map[0] = PA_CHANNEL_POSITION_MONO;
    return map;
  }
  AVChannelLayout layout{};
  av_channel_layout_default(&layout, channels);
  int aux = 0;
  for (int i = 0; i < channels; ++i) {
    const AVChannel channel = av_channel_layout_channel_from_index(&layout, i);
    pa_channel_position_t position =
        channel >= 0 && channel < 64 ? positionOf(uint64_t{1} << channel)
                                     : PA_CHANNEL_POSITION_INVALID;
    if (position == PA_CHANNEL_POSITION_INVALID) {
      position = static_cast<pa_channel_position_t>(PA_CHANNEL_POSITION_AUX0 + aux++);
    }
    map.map[i] = position;
  }
  av_channel_layout_uninit(&layout);
  return map;
}

// One pull of buffer_bytes into the chunk; silence while paused or closed.
void fillChunk(PulseOutput* output) {
  std::memset(output->chunk.data(), 0, output->chunk.size());
  if (output->closed.load()) return;
  if (output->paused.load()) {
    output->clear_requested = 0;
    return;
  }
  XMutexLocker lock(&output->mutex);
  if (output->pull != nullptr) output->pull(output->user, output->chunk.data(), output->buffer_bytes);
}

void onWrite(pa_stream* stream, size_t writable, void* user) {
  auto* output = static_cast<PulseOutput*>(user);
  // The server asks for whole pulls here (minreq is one pull); a request that is not a
  // multiple is rounded up to the next whole pull.
  const size_t pull = static_cast<size_t>(output->buffer_bytes);
  size_t remaining = writable;
  if (remaining == 0) return;
  do {
    fillChunk(output);
    if (pa_stream_write(stream, output->chunk.data(), pull, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
      return;
    }
    remaining = remaining > pull ? remaining - pull : 0;
  } while (remaining > 0);
}

void onStreamState(pa_stream*, void* user) {
  static_cast<PulseOutput*>(user)->connection->signal();
}

void destroy(PulseOutput* output) {
  if (output == nullptr) return;
  output->closed = 1;
  if (output->connection && output->stream != nullptr) {
    PulseConnection::Locker lock(*output->connection);
    pa_stream_set_write_callback(output->stream, nullptr, nullptr);
    pa_stream_set_state_callback(output->stream, nullptr, nullptr);
    pa_stream_disconnect(output->stream);
    pa_stream_unref(output->stream);
    output->stream = nullptr;
  }
  output->connection.reset();  // stops the main loop, so no callback runs after this
  delete output;
}

bool streamReady(pa_stream* stream) { return pa_stream_get_state(stream) == PA_STREAM_READY; }

// A stream on the server's default sink. With a fixed rate and channel count (both above 0)
// the stream plays that format and the server converts it for the sink; otherwise it takes
// the sink's own rate and channel count.
void* createPulseOutput(int32_t samples, AudioPullCallback pull, void* user, int32_t fixedRate,
                        int32_t fixedChannels) {
  if (samples <= 0) return nullptr;
  auto connection = PulseConnection::connect(kClientName);
  if (!connection) return nullptr;
  // The device name is not used: output always goes to the server's default sink.
  PulseConnection::ServerInfo server;
  PulseConnection::DeviceInfo sink;
  if (!connection->serverInfo(&server) || server.default_sink.empty() ||
      !connection->sinkInfo(server.default_sink, &sink) || sink.channels == 0 ||
      sink.sample_rate == 0) {
    return nullptr;
  }

  auto* output = new PulseOutput();
  output->connection = std::move(connection);
  output->pull = pull;
  output->user = user;
  const bool fixed = fixedRate > 0 && fixedChannels > 0;
  output->channels = fixed ? fixedChannels : std::min<int32_t>(sink.channels, kMaxChannels);
  output->sample_rate = fixed ? fixedRate : static_cast<int32_t>(sink.sample_rate);
  output->frame_bytes = output->channels * kBytesPerSample;
  output->buffer_bytes = samples * output->frame_bytes;
  output->chunk.resize(static_cast<size_t>(output->buffer_bytes));

  pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(output->sample_rate),
                      static_cast<uint8_t>(output->channels)};
  const pa_channel_map map = channelMapFor(output->channels);
  bool ready = false;
  {
    PulseConnection::Locker lock(*output->connection);
    output->stream = pa_stream_new(output->connection->context(), kStreamName, &spec, &map);
    if (output->stream != nullptr) {
      pa_stream_set_state_callback(output->stream, onStreamState, output);
      pa_stream_set_write_callback(output->stream, onWrite, output);
      ready = output->connection->connectPlayback(output->stream, output->buffer_bytes,
                                                  PA_STREAM_AUTO_TIMING_UPDATE);
    }
  }
  if (!ready) {
    destroy(output);
    return nullptr;
  }
  return output;
}

}  // namespace

}  // namespace vidora::audio

using vidora::audio::PulseOutput;

void InitilizeAudio_PulseAudio2(void) {
  vidora::base::GuardExport([&] {
    
  });
}
void TerminateAudio_PulseAudio2(void) {
  vidora::base::GuardExport([&] {
    
  });
}

void* CreatePlayer_PulseAudio2(const char*, int32_t samples, AudioPullCallback pull, void* user) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    return vidora::audio::createPulseOutput(samples, pull, user, 0, 0);
  });
}

void ReleasePlayer_PulseAudio2(void* handle) {
  vidora::base::GuardExport([&] {
    vidora::audio::destroy(static_cast<PulseOutput*>(handle));
  });
}

int32_t RunPlayer_PulseAudio2(void* handle) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    auto* output = static_cast<PulseOutput*>(handle);
    if (output == nullptr) return -1;
    if (output->running.load()) return 0;
    // The start is checked: a stream that is gone or a cork request the server refuses is a
    // failed start.
    vidora::audio::PulseConnection::Locker lock(*output->connection);
    if (!vidora::audio::streamReady(output->stream)) return -2;
    struct Result {
      vidora::audio::PulseConnection* connection;
      int success = 0;
    } result{output->connection.get()};
    pa_operation* operation = pa_stream_cork(
        output->stream, 0,
        [](pa_stream*, int success, void* user) {
          auto* result = static_cast<Result*>(user);
          result->success = success;
          result->connection->signal();
        },
        &result);
    if (!output->connection->waitFor(operation) || result.success == 0) return -2;
    output->running = 1;
    return 0;
  });
}

void PausedAudioPlayer_PulseAudio2(void* handle, int32_t paused) {
  vidora::base::GuardExport([&] {
    auto* output = static_cast<PulseOutput*>(handle);
    if (output == nullptr) return;
    XMutexLocker lock(&output->mutex);
    output->paused = paused;
  });
}

void ClearPlayer_PulseAudio2(void* handle) {
  vidora::base::GuardExport([&] {
    auto* output = static_cast<PulseOutput*>(handle);
    if (output != nullptr) output->clear_requested = 1;
  });
}

int32_t GetPlayerHWSize_PulseAudio2(void* handle) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    auto* output = static_cast<PulseOutput*>(handle);
    return output != nullptr ? output->buffer_bytes : 0;
  });
}

void GetPlayerParam_PulseAudio2(void* handle, int32_t* sample_rate, int32_t* channels) {
  vidora::base::GuardExport([&] {
    auto* output = static_cast<PulseOutput*>(handle);
    if (output == nullptr) return;
    if (sample_rate != nullptr) *sample_rate = output->sample_rate;
    if (channels != nullptr) *channels = output->channels;
  });
}

namespace vidora::audio {

const AudioBackendTable kPulseAudioBackend{
    InitilizeAudio_PulseAudio2, TerminateAudio_PulseAudio2, CreatePlayer_PulseAudio2,
    ReleasePlayer_PulseAudio2,  RunPlayer_PulseAudio2,      PausedAudioPlayer_PulseAudio2,
    ClearPlayer_PulseAudio2,    GetPlayerHWSize_PulseAudio2, GetPlayerParam_PulseAudio2,
};

}  // namespace vidora::audio

// The AudioQueue and AudioUnit operation names of the interface. Both play through
// PulseAudio: the AudioQueue names on the default sink's own rate and channel count, the
// AudioUnit names at a fixed 48000 Hz stereo (8 bytes per sample frame) and without a
// get_param operation.
void InitilizeAudio_AudioQueue2(void) { InitilizeAudio_PulseAudio2(); }
void TerminateAudio_AudioQueue2(void) { TerminateAudio_PulseAudio2(); }
void* CreatePlayer_AudioQueue2(const char* device, int32_t samples, AudioPullCallback pull,
                               void* user) {
  return CreatePlayer_PulseAudio2(device, samples, pull, user);
}
void ReleasePlayer_AudioQueue2(void* handle) { ReleasePlayer_PulseAudio2(handle); }
int32_t RunPlayer_AudioQueue2(void* handle) { return RunPlayer_PulseAudio2(handle); }
void PausedAudioPlayer_AudioQueue2(void* handle, int32_t paused) {
  PausedAudioPlayer_PulseAudio2(handle, paused);
}
void ClearPlayer_AudioQueue2(void* handle) { ClearPlayer_PulseAudio2(handle); }
int32_t GetPlayerHWSize_AudioQueue2(void* handle) { return GetPlayerHWSize_PulseAudio2(handle); }
void GetPlayerParam_AudioQueue2(void* handle, int32_t* sample_rate, int32_t* channels) {
  GetPlayerParam_PulseAudio2(handle, sample_rate, channels);
}

void InitilizeAudio_AudioUnit2(void) { InitilizeAudio_PulseAudio2(); }
void TerminateAudio_AudioUnit2(void) { TerminateAudio_PulseAudio2(); }
void* CreatePlayer_AudioUnit2(const char*, int32_t samples, AudioPullCallback pull, void* user) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    constexpr int32_t kAudioUnitRate = 48000;
    constexpr int32_t kAudioUnitChannels = 2;
    return vidora::audio::createPulseOutput(samples, pull, user, kAudioUnitRate,
                                            kAudioUnitChannels);
  });
}
void ReleasePlayer_AudioUnit2(void* handle) { ReleasePlayer_PulseAudio2(handle); }
int32_t RunPlayer_AudioUnit2(void* handle) { return RunPlayer_PulseAudio2(handle); }
void PausedAudioPlayer_AudioUnit2(void* handle, int32_t paused) {
  PausedAudioPlayer_PulseAudio2(handle, paused);
}
void ClearPlayer_AudioUnit2(void* handle) { ClearPlayer_PulseAudio2(handle); }
int32_t GetPlayerHWSize_AudioUnit2(void* handle) { return GetPlayerHWSize_PulseAudio2(handle); }
