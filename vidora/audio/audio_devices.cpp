#include "audio/audio_devices.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "audio/pulse_connection.h"

namespace vidora::audio {

namespace {

constexpr const char* kQueryClient = "libVidora_2 devices";
constexpr const char* kListenerClient = "libVidora_2 output listener";

// Watches the server's default sink through its event subscription and reports changes on
// a worker thread of its own.
class OutputChangeListener {
 public:
  static std::unique_ptr<OutputChangeListener> start(OutputChangeCallback callback, void* user);
  ~OutputChangeListener();

  void setCallback(OutputChangeCallback callback, void* user) {
    std::lock_guard lock(mutex_);
    callback_ = callback;
    user_ = user;
  }

 private:
  OutputChangeListener() = default;
  static void onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                      void* user);
  static void onServerInfo(pa_context* context, const pa_server_info* info, void* user);
  void run();

  std::unique_ptr<PulseConnection> connection_;
  std::string default_sink_;  // touched on the server's event thread only (after start)

  std::mutex mutex_;
  std::condition_variable wake_;
  bool changed_ = false;
  bool stop_ = false;
  OutputChangeCallback callback_ = nullptr;
  void* user_ = nullptr;
  std::thread worker_;
};

std::mutex g_listener_mutex;
std::unique_ptr<OutputChangeListener> g_listener;

std::unique_ptr<OutputChangeListener> OutputChangeListener::start(OutputChangeCallback callback,
                                                                  void* user) {
  std::unique_ptr<OutputChangeListener> listener(new OutputChangeListener());
  listener->connection_ = PulseConnection::connect(kListenerClient);
  if (!listener->connection_) return nullptr;
  PulseConnection::ServerInfo server;
  if (!listener->connection_->serverInfo(&server)) return nullptr;
  listener->default_sink_ = server.default_sink;
  listener->callback_ = callback;
  listener->user_ = user;
  listener->worker_ = std::thread([raw = listener.get()] { raw->run(); });

  PulseConnection::Locker lock(*listener->connection_);
  pa_context* context = listener->connection_->context();
  pa_context_set_subscribe_callback(context, onEvent, listener.get());
  listener->connection_->waitFor(
      pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr));
  return listener;
}

OutputChangeListener::~OutputChangeListener() {
  connection_.reset();  // no event arrives after this
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void OutputChangeListener::onEvent(pa_context* context, pa_subscription_event_type_t type,
                                   uint32_t, void* user) {
  if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SERVER) return;
  pa_operation* operation = pa_context_get_server_info(context, onServerInfo, user);
  if (operation != nullptr) pa_operation_unref(operation);
}

void OutputChangeListener::onServerInfo(pa_context*, const pa_server_info* info, void* user) {
  auto* listener = static_cast<OutputChangeListener*>(user);
  if (info == nullptr) return;
  const std::string sink = info->default_sink_name != nullptr ? info->default_sink_name : "";
  if (sink == listener->default_sink_) return;
  listener->default_sink_ = sink;
  {
    std::lock_guard lock(listener->mutex_);
    listener->changed_ = true;
  }
  listener->wake_.notify_all();
}

void OutputChangeListener::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || changed_; });
    if (stop_) return;
    changed_ = false;
    // Copied under the lock, called without it.
    const OutputChangeCallback callback = callback_;
    void* const user = user_;
    lock.unlock();
    if (callback != nullptr) callback(user);
    lock.lock();
  }
}

}  // namespace

int GetAudioDevices(std::vector<AudioDeviceInfo>* list, bool input) {
  if (list == nullptr) return -1;
  list->clear();
  auto connection = PulseConnection::connect(kQueryClient);
  if (!connection) return -1;
  std::vector<PulseConnection::DeviceInfo> devices;
  const bool listed = input ? connection->sources(&devices) : connection->sinks(&devices);
  if (!listed) return -1;
  for (const auto& device : devices) {
    if (device.channels == 0 || device.monitor) continue;
    list->push_back({device.description, device.index});
  }
  return 0;
}

bool GetCurrentAudioOutputDeviceName(AudioDeviceInfo* info) {
  if (info == nullptr) return false;
  auto connection = PulseConnection::connect(kQueryClient);
  if (!connection) return false;
  PulseConnection::ServerInfo server;
  PulseConnection::DeviceInfo sink;
  if (!connection->serverInfo(&server) || server.default_sink.empty() ||
      !connection->sinkInfo(server.default_sink, &sink)) {
    return false;
  }
  info->name = sink.description;
  info->id = sink.index;
  return true;
}

int RegisterOutputChangeListener(OutputChangeCallback callback, void* user) {
  std::lock_guard lock(g_listener_mutex);
  if (g_listener) {
    g_listener->setCallback(callback, user);
    return 0;
  }
  g_listener = OutputChangeListener::start(callback, user);
  return g_listener ? 0 : -1;
}

void UnregisterOutputChangeListener() {
  std::unique_ptr<OutputChangeListener> listener;
  {
    std::lock_guard lock(g_listener_mutex);
    listener = std::move(g_listener);
  }
  listener.reset();  // joins the worker outside the registry lock
}

}  // namespace vidora::audio
