// Handlers for device information, options, parameters, record, flush, feedback, teardown.
#include <cstdio>
#include <cstring>

#include "airplay/core/dnssd.h"
#include "airplay/core/plist_ptr.h"
#include "airplay/core/raop.h"

namespace zephcastlane::airplay_core {

namespace {

constexpr const char* kBinaryPlist = "application/x-apple-binary-plist";
constexpr const char* kTextParameters = "text/parameters";
constexpr const char* kPublicMethods =
    "SETUP, RECORD, PAUSE, FLUSH, TEARDOWN, OPTIONS, GET_PARAMETER, SET_PARAMETER";
constexpr const char* kPairingId = "9b490770-64af-7395-1c75-56ee5f20b689";
constexpr const char* kDisplayUuid = "d3db5e30-7497-7b97-2d54-af14dbfaf450";
constexpr const char* kSourceVersion = "220.68";
constexpr const char* kModel = "AppleTV3,2";
constexpr std::uint64_t kAudioFormats = 0x3FFFFFC;
constexpr std::uint64_t kAudioTypes[2] = {100, 101};
constexpr std::uint8_t kAudioStreamType = 96;
constexpr std::uint8_t kMirrorStreamType = 110;

void Set(plist_t dict, const char* key, plist_t value) { plist_dict_set_item(dict, key, value); }

}  // namespace

void Raop::HandleInfo(RaopConnection& conn, const RtspRequest&, RtspResponse& response,
                      std::vector<std::uint8_t>* body) {
  if (!conn.cseq.empty() && conn.cseq[0] == '0') {
    response.Init("RTSP/1.0", 403, "Forbidden");
    return;
  }
  std::string device_id;
  std::vector<std::uint8_t> txt;
  std::string name;
  std::uint64_t features = 0;
  if (dnssd_) {
    char part[4];
    for (auto byte : dnssd_->hardware_address()) {
      std::snprintf(part, sizeof(part), device_id.empty() ? "%02x" : ":%02x", byte);
      device_id += part;
    }
    txt = dnssd_->airplay_txt();
    name = dnssd_->name();
    features = dnssd_->features();
  }
  PlistPtr dict(plist_new_dict());
  plist_t root = dict.get();
  Set(root, "deviceID", plist_new_string(device_id.c_str()));
  Set(root, "pk", plist_new_data(reinterpret_cast<const char*>(identity_->public_key().data()),
                                 identity_->public_key().size()));
  Set(root, "txtAirPlay", plist_new_data(reinterpret_cast<const char*>(txt.data()), txt.size()));
  Set(root, "features", plist_new_uint(features));
  Set(root, "name", plist_new_string(name.c_str()));
  plist_t latencies = plist_new_array();
  plist_t formats = plist_new_array();
  for (std::uint64_t type : kAudioTypes) {
    plist_t latency = plist_new_dict();
    Set(latency, "type", plist_new_uint(type));
    Set(latency, "inputLatencyMicros", plist_new_uint(0));
    Set(latency, "audioType", plist_new_string("default"));
    Set(latency, "outputLatencyMicros", plist_new_bool(0));
    plist_array_append_item(latencies, latency);
    plist_t format = plist_new_dict();
    Set(format, "audioOutputFormats", plist_new_uint(kAudioFormats));
    Set(format, "type", plist_new_uint(type));
    Set(format, "audioInputFormats", plist_new_uint(kAudioFormats));
    plist_array_append_item(formats, format);
  }
  Set(root, "audioLatencies", latencies);
  Set(root, "audioFormats", formats);
  Set(root, "pi", plist_new_string(kPairingId));
  Set(root, "vv", plist_new_uint(2));
  Set(root, "statusFlags", plist_new_uint(68));
  Set(root, "keepAliveLowPower", plist_new_uint(1));
  Set(root, "sourceVersion", plist_new_string(kSourceVersion));
  Set(root, "keepAliveSendStatsAsBody", plist_new_bool(1));
  Set(root, "model", plist_new_string(kModel));
  Set(root, "macAddress", plist_new_string(device_id.c_str()));
  plist_t displays = plist_new_array();
  plist_t display = plist_new_dict();
  Set(display, "uuid", plist_new_string(kDisplayUuid));
  Set(display, "widthPhysical", plist_new_uint(0));
  Set(display, "heightPhysical", plist_new_uint(0));
  Set(display, "width", plist_new_uint(width_));
  Set(display, "widthPixels", plist_new_uint(width_));
  Set(display, "height", plist_new_uint(height_));
  Set(display, "heightPixels", plist_new_uint(height_));
  Set(display, "rotation", plist_new_bool(0));
  Set(display, "refreshRate", plist_new_real(refresh_rate_ ? 1.0 / refresh_rate_ : 0.0));
  Set(display, "maxFPS", plist_new_uint(max_fps_));
  Set(display, "overscanned", plist_new_bool(overscanned_));
  Set(display, "features", plist_new_uint(14));
  plist_array_append_item(displays, display);
  Set(root, "displays", displays);
  *body = PlistToBinary(root);
  response.AddHeader("Content-Type", kBinaryPlist);
}

void Raop::HandleStreamXml(RaopConnection&, const RtspRequest&, RtspResponse& response,
                           std::vector<std::uint8_t>* body) {
  PlistPtr dict(plist_new_dict());
  Set(dict.get(), "overscanned", plist_new_bool(overscanned_));
  Set(dict.get(), "version", plist_new_string(kSourceVersion));
  Set(dict.get(), "width", plist_new_uint(width_));
  Set(dict.get(), "height", plist_new_uint(height_));
  Set(dict.get(), "refreshRate", plist_new_real(refresh_rate_ ? 1.0 / refresh_rate_ : 0.0));
  const std::string xml = PlistToXml(dict.get());
  body->assign(xml.begin(), xml.end());
  response.AddHeader("Content-Type", "text/x-apple-plist+xml");
}

void Raop::HandleOptions(RaopConnection&, const RtspRequest&, RtspResponse& response,
                         std::vector<std::uint8_t>*) {
  response.AddHeader("Public", kPublicMethods);
}

void Raop::HandleGetParameter(RaopConnection&, const RtspRequest& request, RtspResponse& response,
                              std::vector<std::uint8_t>* body) {
  const char* content_type = request.GetHeader("Content-Type");
  if (!content_type || std::strcmp(content_type, kTextParameters) != 0) return;
  const std::string text(request.body().begin(), request.body().end());
  std::size_t position = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", position);
    if (end == std::string::npos) break;
    const std::string line = text.substr(position, end - position);
    position = end + 2;
    if (line == "volume") {
      static constexpr char kVolume[] = "volume: 1.000000\r\n";
      body->assign(kVolume, kVolume + sizeof(kVolume) - 1);
      response.AddHeader("Content-Type", kTextParameters);
      break;
    }
    if (!line.empty())
      logger_.Log(kLogWarning, "Found an unknown parameter: %.*s", static_cast<int>(line.size()),
                  line.data());
  }
}

void Raop::HandleSetParameter(RaopConnection& conn, const RtspRequest& request, RtspResponse&,
                              std::vector<std::uint8_t>*) {
  const char* content_type = request.GetHeader("Content-Type");
  if (!content_type) return;
  const auto& data = request.body();
  if (std::strcmp(content_type, kTextParameters) == 0) {
    const std::string text(data.begin(), data.end());
    if (!conn.rtp) {
      logger_.Log(kLogWarning, "RAOP not initialized at SET_PARAMETER");
    } else if (text.rfind("volume: ", 0) == 0) {
      conn.rtp->SetVolume(std::strtof(text.c_str() + 8, nullptr));
    } else if (text.rfind("progress: ", 0) == 0) {
      unsigned start = 0, current = 0, end = 0;
      if (std::sscanf(text.c_str() + 10, "%u/%u/%u", &start, &current, &end) == 3)
        conn.rtp->SetProgress(start, current, end);
    }
  } else if (std::strcmp(content_type, "image/jpeg") == 0 ||
             std::strcmp(content_type, "image/png") == 0) {
    logger_.Log(kLogDebug, "Got image data of %d bytes", static_cast<int>(data.size()));
    if (conn.rtp) {
      conn.rtp->SetCoverArt(data.data(), static_cast<int>(data.size()));
    } else {
      logger_.Log(kLogWarning, "RAOP not initialized at SET_PARAMETER coverart");
    }
  } else if (std::strcmp(content_type, "application/x-dmap-tagged") == 0) {
    logger_.Log(kLogDebug, "Got metadata of %d bytes", static_cast<int>(data.size()));
    if (conn.rtp) {
      conn.rtp->SetMetadata(data.data(), static_cast<int>(data.size()));
    } else {
      logger_.Log(kLogWarning, "RAOP not initialized at SET_PARAMETER metadata");
    }
  }
}

void Raop::HandleFeedback(RaopConnection&, const RtspRequest&, RtspResponse& response,
                          std::vector<std::uint8_t>*) {
  response.AddHeader("Content-Type", "application/octet-stream");
  logger_.Log(kLogDebug, "raop_handler_feedback");
}

void Raop::HandleRecord(RaopConnection&, const RtspRequest&, RtspResponse& response,
                        std::vector<std::uint8_t>*) {
  logger_.Log(kLogDebug, "raop_handler_record");
  const std::uint64_t latency = std::uint64_t{audio_delay_micros_} * 44100 / 1000000;
  response.AddHeader("Audio-Latency", std::to_string(latency));
  response.AddHeader("Audio-Jack-Status", "connected; type=analog");
}

void Raop::HandleFlush(RaopConnection& conn, const RtspRequest& request, RtspResponse&,
                       std::vector<std::uint8_t>*) {
  int next_seq = -1;
  if (const char* info = request.GetHeader("RTP-Info")) {
    logger_.Log(kLogDebug, "Flush with RTP-Info: %s", info);
    if (std::strncmp(info, "seq=", 4) == 0) {
      const long value = std::strtol(info + 4, nullptr, 10);
      next_seq = value >= 0 && value < 65536 ? static_cast<int>(value) : -1;
    }
  }
  if (conn.rtp) {
    conn.rtp->Flush(next_seq);
  } else {
    logger_.Log(kLogWarning, "RAOP not initialized at FLUSH");
  }
}

void Raop::HandleTeardown(RaopConnection& conn, const RtspRequest& request, RtspResponse& response,
                          std::vector<std::uint8_t>*) {
  bool audio = false, video = false;
  PlistPtr root = PlistFromBinary(request.body());
  if (plist_t streams = PlistGet(root.get(), "streams", PLIST_ARRAY)) {
    const std::uint32_t count = plist_array_get_size(streams);
    for (std::uint32_t i = 0; i < count; ++i) {
      plist_t stream = plist_array_get_item(streams, i);
      if (!stream || plist_get_node_type(stream) != PLIST_DICT || plist_dict_get_size(stream) == 0) {
        logger_.Log(kLogWarning, "TEARDOWN stream[%u] is empty", i);
        continue;
      }
      auto type = PlistGetUint(stream, "type");
      if (!type) {
        logger_.Log(kLogWarning, "TEARDOWN stream[%u] has no type", i);
        continue;
      }
      logger_.Log(kLogDebug, "TEARDOWN stream[%u] type=%llu", i, static_cast<unsigned long long>(*type));
      audio = audio || *type == kAudioStreamType;
      video = video || *type == kMirrorStreamType;
    }
  }
  logger_.Log(kLogInfo, "TEARDOWN request,  96=%d, 110=%d", audio, video);
  if (audio || video) {
    response.AddHeader("Connection", "close");
    if (audio && conn.rtp) conn.rtp->Stop();
    if (video && conn.mirror) conn.mirror->Stop();
  } else {
    // The sender is done with this connection: a normal close, not a failure.
    response.SetDisconnect(-1, "");
    conn.rtp.reset();
    conn.mirror.reset();
  }
  if (callbacks_.conn_teardown && (!conn.device_id || IsLatestClaimant(&conn)))
    callbacks_.conn_teardown(callbacks_.cls, conn.device_id ? conn.device_id->c_str() : nullptr,
                             audio, video);
}

}  // namespace zephcastlane::airplay_core
