#ifndef VIDORA_AUDIO_PULSE_CONNECTION_H
#define VIDORA_AUDIO_PULSE_CONNECTION_H

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vidora::audio {

// One connection to the sound server (PulseAudio, or PipeWire's PulseAudio service) with its
// own threaded main loop. Callbacks of the connection run on the loop's thread with the loop
// lock held; everything else takes the lock through Locker.
class PulseConnection {
 public:
  // How long a server may take to answer before it counts as absent.
  static constexpr int kConnectTimeoutMs = 2000;
  static constexpr int kOperationTimeoutMs = 2000;

  // Connects to the default server without starting one; null when none answers in time.
  static std::unique_ptr<PulseConnection> connect(const char* client_name,
                                                  int timeout_ms = kConnectTimeoutMs);
  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  class Locker {
   public:
    explicit Locker(PulseConnection& connection) : loop_(connection.loop_) {
      pa_threaded_mainloop_lock(loop_);
    }
    ~Locker() { pa_threaded_mainloop_unlock(loop_); }
    Locker(const Locker&) = delete;
    Locker& operator=(const Locker&) = delete;

   private:
    pa_threaded_mainloop* loop_;
  };

  pa_context* context() const { return context_; }
  pa_threaded_mainloop* loop() const { return loop_; }
  // Wakes a thread in waitUntil (callbacks call it after they changed something).
  void signal() { pa_threaded_mainloop_signal(loop_, 0); }
  // With the lock held: waits until `done` holds or the time is up; false on timeout.
  bool waitUntil(const std::function<bool()>& done, int timeout_ms);
  // With the lock held: waits for an operation to finish (and unrefs it).
  bool waitFor(pa_operation* operation, int timeout_ms = kOperationTimeoutMs);
  // With the lock held: connects a playback stream to the default sink, corked, with two
  // pulls of `pull_bytes` as its latency (one buffer plays while the next is filled), and
  // waits until it is ready; false when it does not get there.
  bool connectPlayback(pa_stream* stream, int pull_bytes, pa_stream_flags_t extra_flags);

  // Queries, each taking the lock itself.
  struct ServerInfo {
    std::string default_sink;
    std::string default_source;
  };
  struct DeviceInfo {
    std::string name;         // the server's name of the sink or source
    std::string description;  // what people see
    uint32_t index = 0;
    uint32_t sample_rate = 0;
    uint8_t channels = 0;
    bool monitor = false;  // a source that records a sink
  };
  bool serverInfo(ServerInfo* info);
  bool sinkInfo(const std::string& name, DeviceInfo* info);
  bool sinks(std::vector<DeviceInfo>* list);
  bool sources(std::vector<DeviceInfo>* list);

 private:
  PulseConnection() = default;

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  bool loop_started_ = false;
};

}  // namespace vidora::audio

#endif  // VIDORA_AUDIO_PULSE_CONNECTION_H
