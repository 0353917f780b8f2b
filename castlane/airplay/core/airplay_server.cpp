// The protocol core: one per process. Start builds the logger, the device id, the DNS-SD
// registrar and the RTSP server; every event of the server is forwarded to the host table.
#include "airplay/core/airplay_server.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "airplay/core/core_logger.h"
#include "airplay/core/device_id.h"
#include "airplay/core/dnssd.h"
#include "airplay/core/raop.h"
#include "airplay/core/raop_ntp.h"
#include "airplay/core/raop_rtp.h"

namespace zephcastlane::airplay_core {
namespace {

constexpr const char* kCoreVersion = "1.2.0";
constexpr int kErrorMemory = 1;
constexpr double kRtpUnitsPerSecond = 44100.0;

// Feature bits the receiver advertises, on top of the registrar's initial value.
constexpr struct {
  int bit;
  int value;
} kFeatureBits[] = {
    {0, 0},  {1, 1},  {2, 1},  {3, 0},  {4, 0},  {5, 1},  {6, 1},  {7, 1},  {8, 1},  {9, 1},
    {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1},
    {20, 1}, {21, 1}, {22, 1}, {23, 0}, {24, 0}, {25, 1}, {26, 0}, {27, 0}, {28, 1}, {29, 0},
    {30, 1}, {31, 0}, {42, 1},
};

struct CoreState {
  std::mutex start_mutex;  // serialises start, stop and disconnect
  std::atomic<bool> running{false};
  std::atomic<bool> stopping{false};
  airplay_server_callbacks table{};  // written only while no core thread exists
  std::mutex sink_mutex;
  void (*log_slot)(void*, int, const char*) = nullptr;
  void* log_user_data = nullptr;
  std::unique_ptr<CoreLogger> logger;
  std::unique_ptr<Dnssd> dnssd;
  std::unique_ptr<Raop> raop;
  std::string device_id;
};

CoreState& State() {
  static CoreState state;
  return state;
}

const airplay_server_callbacks& Table() { return State().table; }
void* UserData() { return State().table.user_data; }
const CoreLogger& Log() { return *State().logger; }

void LogSink(void*, int level, const char* message) {
  CoreState& state = State();
  void (*slot)(void*, int, const char*);
  void* user_data;
  {
    std::lock_guard lock(state.sink_mutex);
    slot = state.log_slot;
    user_data = state.log_user_data;
  }
  if (slot) slot(user_data, level, message);
}

void ReportError(int code) {
  if (Table().report_error) Table().report_error(UserData(), code);
}

// Forwarders from the RTSP server's table to the host's.
void OnAudioProcess(void*, RaopNtp* ntp, airplay_audio_frame* frame) {
  if (frame->data_len < 1) {
    Log().Log(kLogError, "*** ERROR audio frame data is empty (compression_type: %d seqnum: %d)",
              frame->compression_type, frame->seqnum);
    return;
  }
  const std::uint8_t first = frame->data[0];
  bool valid = true;
  switch (frame->compression_type) {
    case 2: valid = first == 0x20; break;
    case 4: valid = first == 0xFF; break;
    case 8:
      valid = first == 0x80 || first == 0x81 || first == 0x82 || first == 0x8C || first == 0x8D ||
              first == 0x8E;
      break;
    default: break;
  }
  if (!valid) {
    Log().Log(kLogError, "*** ERROR invalid  audio frame (compression_type %d) skipped ",
              frame->compression_type);
    Log().Log(kLogError, "***       first byte of invalid frame was  0x%2.2x ", first);
    return;
  }
  Table().audio_data(UserData(), ntp->device_id().c_str(), frame);
}

void OnVideoProcess(void*, RaopNtp* ntp, airplay_video_frame* frame) {
  // Sender times are rebased to the local clock from the first frame of the connection.
  if (ntp->video_offset() == 0) {
    ntp->set_video_offset(static_cast<std::int64_t>(frame->ntp_time_local) -
                          static_cast<std::int64_t>(frame->ntp_time_remote));
  }
  frame->ntp_time_remote = static_cast<std::uint64_t>(
      static_cast<std::int64_t>(frame->ntp_time_remote) + ntp->video_offset());
  if (frame->data_len < 1 || frame->data[0] != 0) {
    Log().Log(kLogError, "*** ERROR decryption of video packet failed ");
    return;
  }
  Table().video_data(UserData(), ntp->device_id().c_str(), frame);
}

void OnVideoPause(void*, const char* id) {
  Log().Log(kLogInfo, "Video paused");
  Table().video_paused(UserData(), id);
}
void OnVideoResume(void*, const char* id) {
  Log().Log(kLogInfo, "Video resume");
  Table().video_resumed(UserData(), id);
}
void OnConnInit(void*) {
  Log().Log(kLogInfo, "New connection");
  Table().connection_opened(UserData());
}
void OnSessionReady(void*, const char* id) {
  if (Table().session_ready) Table().session_ready(UserData(), id);
}
void OnConnDestroy(void*, const char* id) {
  Log().Log(kLogInfo, "Connection closed, deviceid %s", id);
  Table().connection_closed(UserData(), id);
}
void OnConnReset(void*, const char* id, int timeouts) {
  Log().Log(kLogError, "***ERROR lost connection with client (network problem?), deviceid %s", id);
  if (timeouts)
    Log().Log(kLogInfo, "   Client no-response limit of %d timeouts (%d seconds) reached:", timeouts,
              3 * timeouts);
  Table().connection_lost(UserData(), id, timeouts);
}
void OnTeardown(void*, const char* id, int audio, int video) {
  const char* shown = id ? id : "";
  if (audio) {
    Log().Log(kLogInfo, "Audio RTP session stoped, deviceid %s", shown);
  } else if (video) {
    Log().Log(kLogInfo, "Video RTP session stoped, deviceid %s", shown);
  } else {
    Log().Log(kLogInfo, "Video and Audio RTP session stoped, deviceid %s", shown);
  }
  Table().streams_torn_down(UserData(), id, audio, video);
}
void OnDisplayQuery(void*, const char* id, const char* model, std::uint16_t* width,
                    std::uint16_t* height, std::uint8_t* max_fps) {
  Table().query_display(UserData(), id, model, width, height, max_fps);
}
void OnAdmission(void*, const char* id, const char* model, const char* name, bool* admit) {
  Log().Log(kLogInfo, "connection request from %s (%s) with deviceID = %s\n", name, model, id);
  Table().request_admission(UserData(), id, model, name, admit);
}
void OnAudioStarted(void*, const char* id, std::uint8_t ct) { Table().audio_started(UserData(), id, ct); }
void OnAudioEnded(void*, const char* id) { Table().audio_ended(UserData(), id); }
void OnAudioFlush(void*, const char* id) { Table().audio_flushed(UserData(), id); }
void OnAudioVolume(void*, const char* id, float db) {
  bool invalid = false;
  const float gain = VolumeDbToGain(db, &invalid);
  if (invalid) Log().Log(kLogError, "*** invalid AirPlay volume %f", static_cast<double>(db));
  Table().audio_volume(UserData(), id, gain);
}
void OnAudioMetadata(void*, const char* id, const void* data, int length) {
  Table().audio_metadata(UserData(), id, data, length);
}
void OnAudioCoverArt(void*, const char* id, const void* data, int length) {
  Table().audio_cover_art(UserData(), id, data, length);
}
void OnAudioProgress(void*, const char* id, std::uint32_t start, std::uint32_t current,
                     std::uint32_t end) {
  auto seconds = [](std::uint32_t units) { return static_cast<int>(units / kRtpUnitsPerSecond); };
  const int elapsed = seconds(current - start), remaining = seconds(end - current),
            length = seconds(end - start);
  Log().Log(kLogDebug,
            "audio progress (min:sec): %d:%2.2d; remaining: %d:%2.2d; track length %d:%2.2d\n",
            elapsed / 60, elapsed % 60, remaining / 60, remaining % 60, length / 60, length % 60);
  if (Table().audio_progress) Table().audio_progress(UserData(), id, start, current, end);
}
void OnAudioFormat(void*, std::uint8_t* ct, std::uint16_t* spf, bool* using_screen, bool* is_media,
                   std::uint64_t* format) {
  Log().Log(kLogInfo, "ct=%d spf=%d usingScreen=%d isMedia=%d  audioFormat=0x%lx", *ct, *spf,
            *using_screen, *is_media, static_cast<unsigned long>(*format));
}
void OnVideoSize(void*, const char* id, float source_width, float source_height, float width,
                 float height) {
  Log().Log(kLogDebug, "begin video stream deviceid = %s wxh = %dx%d; source %dx%d", id,
            static_cast<int>(width), static_cast<int>(height), static_cast<int>(source_width),
            static_cast<int>(source_height));
  Table().video_size(UserData(), id, source_width, source_height, width, height);
}
void OnVideoChannelLost(void*, const char* id, int was_reset) {
  Table().video_channel_lost(UserData(), id, was_reset);
}
void OnVideoUnsupported(void*, const char* id) {
  Log().Log(kLogError, "*** unsupported video steam\n");
  Table().video_unsupported(UserData(), id);
}
void OnVideoCodec(void*, const char* id, int codec) {
  Table().video_codec(UserData(), id, codec == 1 || codec == 2 ? codec : 0);
}
void OnReportError(void*, int code) { ReportError(code); }

RaopCallbacks MakeRaopCallbacks() {
  RaopCallbacks callbacks;
  callbacks.audio_process = &OnAudioProcess;
  callbacks.video_process = &OnVideoProcess;
  callbacks.video_pause = &OnVideoPause;
  callbacks.video_resume = &OnVideoResume;
  callbacks.conn_init = &OnConnInit;
  callbacks.session_ready = &OnSessionReady;
  callbacks.conn_destroy = &OnConnDestroy;
  callbacks.conn_reset = &OnConnReset;
  callbacks.conn_teardown = &OnTeardown;
  callbacks.display_query = &OnDisplayQuery;
  callbacks.admission = &OnAdmission;
  callbacks.audio_started = &OnAudioStarted;
  callbacks.audio_ended = &OnAudioEnded;
  callbacks.audio_flush = &OnAudioFlush;
  callbacks.audio_set_volume = &OnAudioVolume;
  callbacks.audio_set_metadata = &OnAudioMetadata;
  callbacks.audio_set_coverart = &OnAudioCoverArt;
  callbacks.audio_set_progress = &OnAudioProgress;
  callbacks.audio_get_format = &OnAudioFormat;
  callbacks.video_report_size = &OnVideoSize;
  callbacks.video_channel_lost = &OnVideoChannelLost;
  callbacks.video_unsupported = &OnVideoUnsupported;
  callbacks.video_codec = &OnVideoCodec;
  callbacks.report_error = &OnReportError;
  return callbacks;
}

bool TableComplete(const airplay_server_callbacks& t) {
  return t.log && t.report_error && t.connection_opened && t.connection_closed &&
         t.connection_lost && t.streams_torn_down && t.query_display && t.request_admission &&
         t.audio_started && t.audio_ended && t.audio_data && t.audio_flushed && t.audio_volume &&
         t.audio_metadata && t.audio_cover_art && t.video_data && t.video_paused &&
         t.video_resumed && t.video_size && t.video_channel_lost && t.video_unsupported &&
         t.video_codec;
}

// Everything start built, in reverse; also the body of stop.
void CleanUp(CoreState& state) {
  state.raop.reset();  // stops the daemon: every connection and stream ends first
  if (state.dnssd) {
    state.dnssd->UnregisterRaop();
    state.dnssd->UnregisterAirplay();
  }
  state.dnssd.reset();
  {
    std::lock_guard lock(state.sink_mutex);
    state.log_slot = nullptr;
    state.log_user_data = nullptr;
  }
  state.table = airplay_server_callbacks{};
  state.logger.reset();
}

int Fail(CoreState& state, int code) {
  ReportError(code);
  CleanUp(state);
  return 0;
}

}  // namespace
}  // namespace zephcastlane::airplay_core

using namespace zephcastlane::airplay_core;

extern "C" int airplay_server_start(const char* name, const char* /*reserved1*/,
                                    int32_t /*reserved2*/, int32_t max_ntp_timeouts,
                                    int32_t log_level, const airplay_server_callbacks* callbacks) {
  CoreState& state = State();
  std::lock_guard start_lock(state.start_mutex);
  if (state.running) return 1;
  if (!callbacks || !name || !TableComplete(*callbacks)) {
    if (callbacks && callbacks->report_error) callbacks->report_error(callbacks->user_data, kErrorMemory);
    return 0;
  }
  state.table = *callbacks;
  {
    std::lock_guard lock(state.sink_mutex);
    state.log_slot = callbacks->log;
    state.log_user_data = callbacks->user_data;
  }
  state.logger = std::make_unique<CoreLogger>();
  state.logger->SetLevel(log_level);
  state.logger->SetSink(&LogSink, nullptr);
  state.logger->Log(kLogInfo, "AirPlay protocol core %s starting", kCoreVersion);

  const HardwareAddress address = ChooseDeviceAddress(*state.logger);
  state.device_id = FormatDeviceId(address);
  const std::vector<std::uint8_t> hardware(address.begin(), address.end());

  state.dnssd = Dnssd::Create(*state.logger, name, hardware, false);
  if (!state.dnssd) {
    state.logger->Log(kLogError, "Could not initialize dnssd library!: error %d", kErrorMemory);
    return Fail(state, kErrorMemory);
  }
  for (const auto& feature : kFeatureBits) state.dnssd->SetFeature(feature.bit, feature.value);

  int error = 0;
  state.raop = Raop::Create(MakeRaopCallbacks(), &error);
  if (!state.raop) {
    state.logger->Log(kLogError, "Error initializing raop! error %d", error);
    return Fail(state, kErrorMemory);
  }
  state.raop->logger().SetSink(&LogSink, nullptr);
  state.raop->logger().SetLevel(log_level);
  error = state.raop->Init();
  if (error != 0) {
    state.logger->Log(kLogError, "Error initializing raop (2)! error %d", error);
    return Fail(state, kErrorMemory);
  }
  state.raop->SetOption("max_ntp_timeouts", static_cast<std::uint64_t>(static_cast<std::uint32_t>(max_ntp_timeouts)));
  state.raop->SetTcpPorts(0, 0);
  state.raop->SetUdpPorts(0, 0, 0);
  std::uint16_t port = 0;
  // A daemon that did not start leaves nobody to answer the senders that the records
  // would invite: that is a failed start (the daemon already reported its code).
  if (state.raop->Start(&port) != 1) {
    CleanUp(state);
    return 0;
  }
  state.raop->SetDnssd(state.dnssd.get());
  if (const int code = state.dnssd->RegisterRaop(port); code != 0) return Fail(state, code);
  if (const int code = state.dnssd->RegisterAirplay(port); code != 0) return Fail(state, code);
  state.logger->Log(kLogDebug, "register_dnssd: advertised AirPlay service with features 0x%llx on port %d",
                    static_cast<unsigned long long>(state.dnssd->features()), port);
  state.running = true;
  return 1;
}

extern "C" void airplay_server_stop(void) {
  CoreState& state = State();
  std::lock_guard start_lock(state.start_mutex);
  if (!state.running) return;
  state.stopping = true;
  state.logger->Log(kLogInfo, "AirPlay protocol core stopping");
  CleanUp(state);
  state.running = false;
  state.stopping = false;
}

extern "C" void airplay_server_disconnect_client(const char* device_id) {
  CoreState& state = State();
  // A callback on a core thread may call this while stop waits for that very thread; the
  // request then finds the core stopping and returns instead of waiting.
  std::unique_lock start_lock(state.start_mutex, std::defer_lock);
  while (!start_lock.try_lock()) {
    if (state.stopping) return;
    std::this_thread::yield();
  }
  if (!state.running || !device_id || !state.raop) return;
  state.raop->DisconnectClient(device_id);
}
