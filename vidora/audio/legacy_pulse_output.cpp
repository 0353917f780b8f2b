// The older player's PulseAudio back end: one playback stream on the default sink in the
// fixed format 48000 Hz, 2 channels, 32-bit float; the server converts to the sink. It
// follows the server's default sink and has no device binding, rate or channel query.

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/pulse_connection.h"
#include "base/export_guard.h"
#include "vidora/audio_player_legacy.h"

namespace {

constexpr const char* kClientName = "libVidora_2 older player";
constexpr const char* kStreamName = "playback";
constexpr uint32_t kRate = 48000;
constexpr uint8_t kChannels = 2;
constexpr int32_t kFrameBytes = kChannels * 4;

struct LegacyPulseOutput {
  std::unique_ptr<vidora::audio::PulseConnection> connection;
  pa_stream* stream = nullptr;
  AudioPullCallback pull = nullptr;
  void* user = nullptr;
  int32_t buffer_bytes = 0;
  std::atomic<bool> closed{false};
  std::atomic<bool> paused{false};
  std::vector<uint8_t> chunk;
};

void onWrite(pa_stream* stream, size_t writable, void* user) {
  auto* output = static_cast<LegacyPulseOutput*>(user);
  const size_t pull = static_cast<size_t>(output->buffer_bytes);
  size_t remaining = writable;
  do {
    std::memset(output->chunk.data(), 0, output->chunk.size());
    if (!output->closed && !output->paused && output->pull)
      output->pull(output->user, output->chunk.data(), output->buffer_bytes);
    if (pa_stream_write(stream, output->chunk.data(), pull, nullptr, 0, PA_SEEK_RELATIVE) < 0)
      return;
    remaining = remaining > pull ? remaining - pull : 0;
  } while (remaining > 0);
}

void onState(pa_stream*, void* user) {
  static_cast<LegacyPulseOutput*>(user)->connection->signal();
}

void destroy(LegacyPulseOutput* output) {
  if (!output) return;
  output->closed = true;
  if (output->connection && output->stream) {
    vidora::audio::PulseConnection::Locker lock(*output->connection);
    pa_stream_set_write_callback(output->stream, nullptr, nullptr);
    pa_stream_set_state_callback(output->stream, nullptr, nullptr);
    pa_stream_disconnect(output->stream);
    pa_stream_unref(output->stream);
    output->stream = nullptr;
  }
  output->connection.reset();  // stops the main loop: no callback runs after this
  delete output;
}

}  // namespace

void InitilizeAudio_AudioQueue(void) {
  vidora::base::GuardExport([&] {
    
  });
}
void TerminateAudio_AudioQueue(void) {
  vidora::base::GuardExport([&] {
    
  });
}

void* CreatePlayer_AudioQueue(const char*, int32_t samples, AudioPullCallback pull, void* user) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    using vidora::audio::PulseConnection;
    if (samples <= 0) return nullptr;
    auto connection = PulseConnection::connect(kClientName);
    if (!connection) return nullptr;
    auto* output = new LegacyPulseOutput();
    output->connection = std::move(connection);
    output->pull = pull;
    output->user = user;
    output->buffer_bytes = samples * kFrameBytes;
    output->chunk.resize(static_cast<size_t>(output->buffer_bytes));

    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, kRate, kChannels};
    bool ready = false;
    {
      PulseConnection::Locker lock(*output->connection);
      output->stream = pa_stream_new(output->connection->context(), kStreamName, &spec, nullptr);
      if (output->stream) {
        pa_stream_set_state_callback(output->stream, onState, output);
        pa_stream_set_write_callback(output->stream, onWrite, output);
        ready = output->connection->connectPlayback(output->stream, output->buffer_bytes,
                                                    PA_STREAM_NOFLAGS);
      }
    }
    if (!ready) {
      destroy(output);
      return nullptr;
    }
    return output;
  });
}

void ReleasePlayer_AudioQueue(void* handle) {
  vidora::base::GuardExport([&] {
    destroy(static_cast<LegacyPulseOutput*>(handle));
  });
}

void RunPlayer_AudioQueue(void* handle) {
  vidora::base::GuardExport([&] {
    auto* output = static_cast<LegacyPulseOutput*>(handle);
    if (!output) return;
    vidora::audio::PulseConnection::Locker lock(*output->connection);
    if (pa_operation* operation = pa_stream_cork(output->stream, 0, nullptr, nullptr))
      pa_operation_unref(operation);
  });
}

void PausedAudioPlayer_AudioQueue(void* handle, int32_t paused) {
  vidora::base::GuardExport([&] {
    if (auto* output = static_cast<LegacyPulseOutput*>(handle)) output->paused = paused != 0;
  });
}

// Like the queue it stands in for, clearing drops nothing already handed to the server.
void ClearPlayer_AudioQueue(void*) {
  vidora::base::GuardExport([&] {
    
  });
}

int32_t GetPlayerHWSize_AudioQueue(void* handle) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    auto* output = static_cast<LegacyPulseOutput*>(handle);
    return output ? output->buffer_bytes : 0;
  });
}
