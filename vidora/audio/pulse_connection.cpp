#include "audio/pulse_connection.h"

#include <sys/time.h>

namespace vidora::audio {

namespace {

struct WaitTimer {
  PulseConnection* connection;
  bool fired = false;
};

void onTimer(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* user) {
  auto* timer = static_cast<WaitTimer*>(user);
  timer->fired = true;
  timer->connection->signal();
}

void onContextState(pa_context*, void* user) {
  static_cast<PulseConnection*>(user)->signal();
}

template <typename Info>
void copyDevice(const Info* info, PulseConnection::DeviceInfo* out) {
  out->name = info->name != nullptr ? info->name : "";
  out->description = info->description != nullptr ? info->description : "";
  out->index = info->index;
  out->sample_rate = info->sample_spec.rate;
  out->channels = info->sample_spec.channels;
}

struct ListRequest {
  PulseConnection* connection;
  std::vector<PulseConnection::DeviceInfo>* list;
  bool done = false;
};

}  // namespace

std::unique_ptr<PulseConnection> PulseConnection::connect(const char* client_name,
                                                          int timeout_ms) {
  std::unique_ptr<PulseConnection> connection(new PulseConnection());
  connection->loop_ = pa_threaded_mainloop_new();
  if (connection->loop_ == nullptr) return nullptr;
  connection->context_ =
      pa_context_new(pa_threaded_mainloop_get_api(connection->loop_), client_name);
  if (connection->context_ == nullptr) return nullptr;
  if (pa_threaded_mainloop_start(connection->loop_) < 0) return nullptr;
  connection->loop_started_ = true;

  Locker lock(*connection);
  pa_context_set_state_callback(connection->context_, onContextState, connection.get());
  if (pa_context_connect(connection->context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return nullptr;
  }
  pa_context* context = connection->context_;
  const bool settled = connection->waitUntil(
      [context] {
        const pa_context_state_t state = pa_context_get_state(context);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
      },
      timeout_ms);
  if (!settled || pa_context_get_state(context) != PA_CONTEXT_READY) return nullptr;
  return connection;
}

PulseConnection::~PulseConnection() {
  if (loop_ != nullptr && loop_started_) {
    pa_threaded_mainloop_lock(loop_);
    if (context_ != nullptr) {
      pa_context_set_state_callback(context_, nullptr, nullptr);
      pa_context_set_subscribe_callback(context_, nullptr, nullptr);
      pa_context_disconnect(context_);
    }
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
  }
  if (context_ != nullptr) pa_context_unref(context_);
  if (loop_ != nullptr) pa_threaded_mainloop_free(loop_);
}

bool PulseConnection::connectPlayback(pa_stream* stream, int pull_bytes,
                                      pa_stream_flags_t extra_flags) {
  pa_buffer_attr attributes;
  attributes.maxlength = static_cast<uint32_t>(-1);
  attributes.tlength = static_cast<uint32_t>(2 * pull_bytes);
  attributes.prebuf = static_cast<uint32_t>(-1);
  attributes.minreq = static_cast<uint32_t>(pull_bytes);
  attributes.fragsize = static_cast<uint32_t>(-1);
  const auto flags =
      static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY | extra_flags);
  if (pa_stream_connect_playback(stream, nullptr, &attributes, flags, nullptr, nullptr) != 0)
    return false;
  waitUntil(
      [stream] {
        const pa_stream_state_t state = pa_stream_get_state(stream);
        return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
      },
      kOperationTimeoutMs);
  return pa_stream_get_state(stream) == PA_STREAM_READY;
}

bool PulseConnection::waitUntil(const std::function<bool()>& done, int timeout_ms) {
  if (done()) return true;
  WaitTimer timer{this};
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
  struct timeval deadline;
  gettimeofday(&deadline, nullptr);
  pa_timeval_add(&deadline, static_cast<pa_usec_t>(timeout_ms) * PA_USEC_PER_MSEC);
  pa_time_event* event = api->time_new(api, &deadline, onTimer, &timer);
  bool result = true;
  while (!done()) {
    if (timer.fired) {
      result = false;
      break;
    }
    pa_threaded_mainloop_wait(loop_);
  }
  api->time_free(event);
  return result;
}

bool PulseConnection::waitFor(pa_operation* operation, int timeout_ms) {
  if (operation == nullptr) return false;
  const bool finished = waitUntil(
      [operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; },
      timeout_ms);
  if (!finished) pa_operation_cancel(operation);
  pa_operation_unref(operation);
  return finished;
}

bool PulseConnection::serverInfo(ServerInfo* info) {
  struct Request {
    PulseConnection* connection;
    ServerInfo* info;
    bool done = false;
  } request{this, info};
  Locker lock(*this);
  pa_operation* operation = pa_context_get_server_info(
      context_,
      [](pa_context*, const pa_server_info* server, void* user) {
        auto* request = static_cast<Request*>(user);
        if (server != nullptr) {
          request->info->default_sink = server->default_sink_name ? server->default_sink_name : "";
          request->info->default_source =
              server->default_source_name ? server->default_source_name : "";
          request->done = true;
        }
        request->connection->signal();
      },
      &request);
  return waitFor(operation) && request.done;
}

bool PulseConnection::sinkInfo(const std::string& name, DeviceInfo* info) {
  struct Request {
    PulseConnection* connection;
    DeviceInfo* info;
    bool found = false;
  } request{this, info};
  Locker lock(*this);
  pa_operation* operation = pa_context_get_sink_info_by_name(
      context_, name.c_str(),
      [](pa_context*, const pa_sink_info* sink, int eol, void* user) {
        auto* request = static_cast<Request*>(user);
        if (eol == 0 && sink != nullptr) {
          copyDevice(sink, request->info);
          request->found = true;
        }
        request->connection->signal();
      },
      &request);
  return waitFor(operation) && request.found;
}

bool PulseConnection::sinks(std::vector<DeviceInfo>* list) {
  ListRequest request{this, list};
  Locker lock(*this);
  pa_operation* operation = pa_context_get_sink_info_list(
      context_,
      [](pa_context*, const pa_sink_info* sink, int eol, void* user) {
        auto* request = static_cast<ListRequest*>(user);
        if (eol == 0 && sink != nullptr) {
          PulseConnection::DeviceInfo device;
          copyDevice(sink, &device);
          request->list->push_back(device);
        }
        request->connection->signal();
      },
      &request);
  return waitFor(operation);
}

bool PulseConnection::sources(std::vector<DeviceInfo>* list) {
  ListRequest request{this, list};
  Locker lock(*this);
  pa_operation* operation = pa_context_get_source_info_list(
      context_,
      [](pa_context*, const pa_source_info* source, int eol, void* user) {
        auto* request = static_cast<ListRequest*>(user);
        if (eol == 0 && source != nullptr) {
          PulseConnection::DeviceInfo device;
          copyDevice(source, &device);
          device.monitor = source->monitor_of_sink != PA_INVALID_INDEX;
          request->list->push_back(device);
        }
        request->connection->signal();
      },
      &request);
  return waitFor(operation);
}

}  // namespace vidora::audio
