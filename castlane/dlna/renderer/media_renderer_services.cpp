#include "dlna/renderer/media_renderer_services.h"

#include <initializer_list>
#include <string>

namespace zephcastlane::dlna {
namespace {

using upnp::ActionSpec;
using upnp::ArgumentSpec;
using upnp::ServiceSpec;
using upnp::StateVariableSpec;

constexpr int kAvTransportInvalidInstance = 718;
constexpr int kRenderingControlInvalidInstance = 702;
constexpr const char* kNotImplemented = "NOT_IMPLEMENTED";

ArgumentSpec In(const char* name, const char* variable) { return {name, false, variable}; }
ArgumentSpec Out(const char* name, const char* variable) { return {name, true, variable}; }

// A variable carried in LastChange.
StateVariableSpec Evented(const char* name, const char* type, std::string value,
                          std::initializer_list<const char*> allowed = {}) {
  StateVariableSpec variable{name, type, std::move(value), {}, false, true, false};
  for (const char* a : allowed) variable.allowedValues.emplace_back(a);
  return variable;
}

// A variable that no event carries.
StateVariableSpec Quiet(const char* name, const char* type, std::string value,
                        std::initializer_list<const char*> allowed = {}) {
  StateVariableSpec variable{name, type, std::move(value), {}, false, false, false};
  for (const char* a : allowed) variable.allowedValues.emplace_back(a);
  return variable;
}

StateVariableSpec LastChange() { return {"LastChange", "string", "", {}, true, false, false}; }

ServiceSpec MakeAvTransport() {
  ServiceSpec s;
  s.serviceType = kAvTransportType;
  s.serviceId = "urn:upnp-org:serviceId:AVTransport";
  s.path = "AVTransport";
  s.lastChangeNamespace = "urn:schemas-upnp-org:metadata-1-0/AVT/";
  s.invalidInstanceIdCode = kAvTransportInvalidInstance;
  const auto id = In("InstanceID", "A_ARG_TYPE_InstanceID");
  s.actions = {
      {"SetAVTransportURI",
       {id, In("CurrentURI", "AVTransportURI"), In("CurrentURIMetaData", "AVTransportURIMetaData")}},
      {"GetMediaInfo",
       {id, Out("NrTracks", "NumberOfTracks"), Out("MediaDuration", "CurrentMediaDuration"),
        Out("CurrentURI", "AVTransportURI"), Out("CurrentURIMetaData", "AVTransportURIMetaData"),
        Out("NextURI", "NextAVTransportURI"), Out("NextURIMetaData", "NextAVTransportURIMetaData"),
        Out("PlayMedium", "PlaybackStorageMedium"), Out("RecordMedium", "RecordStorageMedium"),
        Out("WriteStatus", "RecordMediumWriteStatus")}},
      {"GetTransportInfo",
       {id, Out("CurrentTransportState", "TransportState"),
        Out("CurrentTransportStatus", "TransportStatus"), Out("CurrentSpeed", "TransportPlaySpeed")}},
      {"GetPositionInfo",
       {id, Out("Track", "CurrentTrack"), Out("TrackDuration", "CurrentTrackDuration"),
        Out("TrackMetaData", "CurrentTrackMetaData"), Out("TrackURI", "CurrentTrackURI"),
        Out("RelTime", "RelativeTimePosition"), Out("AbsTime", "AbsoluteTimePosition"),
        Out("RelCount", "RelativeCounterPosition"), Out("AbsCount", "AbsoluteCounterPosition")}},
      {"GetDeviceCapabilities",
       {id, Out("PlayMedia", "PossiblePlaybackStorageMedia"),
        Out("RecMedia", "PossibleRecordStorageMedia"),
        Out("RecQualityModes", "PossibleRecordQualityModes")}},
      {"GetTransportSettings",
       {id, Out("PlayMode", "CurrentPlayMode"), Out("RecQualityMode", "CurrentRecordQualityMode")}},
      {"Stop", {id}},
      {"Play", {id, In("Speed", "TransportPlaySpeed")}},
      {"Pause", {id}},
      {"Seek", {id, In("Unit", "A_ARG_TYPE_SeekMode"), In("Target", "A_ARG_TYPE_SeekTarget")}},
      {"Next", {id}},
      {"Previous", {id}},
      {"SetPlayMode", {id, In("NewPlayMode", "CurrentPlayMode")}},
      {"GetCurrentTransportActions", {id, Out("Actions", "CurrentTransportActions")}},
  };
  s.variables = {
      Evented("TransportState", "string", "NO_MEDIA_PRESENT",
              {"STOPPED", "PLAYING", "TRANSITIONING", "PAUSED_PLAYBACK", "PAUSED_RECORDING",
               "RECORDING", "NO_MEDIA_PRESENT"}),
      Evented("TransportStatus", "string", "OK", {"OK", "ERROR_OCCURRED"}),
      Evented("PlaybackStorageMedium", "string", "NONE"),
      Evented("RecordStorageMedium", "string", kNotImplemented),
      Evented("PossiblePlaybackStorageMedia", "string", "NONE,NETWORK,HDD,CD-DA,UNKNOWN"),
      Evented("PossibleRecordStorageMedia", "string", kNotImplemented),
      Evented("CurrentPlayMode", "string", "NORMAL",
              {"NORMAL", "SHUFFLE", "REPEAT_ONE", "REPEAT_ALL", "RANDOM", "DIRECT_1", "INTRO"}),
      Evented("TransportPlaySpeed", "string", "1"),
      Evented("RecordMediumWriteStatus", "string", kNotImplemented),
      Evented("CurrentRecordQualityMode", "string", kNotImplemented),
      Evented("PossibleRecordQualityModes", "string", kNotImplemented),
      Evented("NumberOfTracks", "ui4", "0"),
      Evented("CurrentTrack", "ui4", "0"),
      Evented("CurrentTrackDuration", "string", "00:00:00"),
      Evented("CurrentMediaDuration", "string", "00:00:00"),
      Evented("CurrentTrackMetaData", "string", ""),
      Evented("CurrentTrackURI", "string", ""),
      Evented("AVTransportURI", "string", ""),
      Evented("AVTransportURIMetaData", "string", ""),
      Evented("NextAVTransportURI", "string", kNotImplemented),
      Evented("NextAVTransportURIMetaData", "string", kNotImplemented),
      // Positions move all the time: control points read them with GetPositionInfo.
      Quiet("RelativeTimePosition", "string", "00:00:00"),
      Quiet("AbsoluteTimePosition", "string", "00:00:00"),
      Quiet("RelativeCounterPosition", "i4", "2147483647"),
      Quiet("AbsoluteCounterPosition", "i4", "2147483647"),
      Evented("CurrentTransportActions", "string", "Play,Pause,Stop,Seek,Next,Previous"),
      LastChange(),
      Quiet("A_ARG_TYPE_SeekMode", "string", "REL_TIME",
            {"ABS_TIME", "REL_TIME", "ABS_COUNT", "REL_COUNT", "TRACK_NR", "CHANNEL_FREQ",
             "TAPE-INDEX", "FRAME"}),
      Quiet("A_ARG_TYPE_SeekTarget", "string", ""),
      Quiet("A_ARG_TYPE_InstanceID", "ui4", "0"),
  };
  return s;
}

ServiceSpec MakeRenderingControl() {
  ServiceSpec s;
  s.serviceType = kRenderingControlType;
  s.serviceId = "urn:upnp-org:serviceId:RenderingControl";
  s.path = "RenderingControl";
  s.lastChangeNamespace = "urn:schemas-upnp-org:metadata-1-0/RCS/";
  s.invalidInstanceIdCode = kRenderingControlInvalidInstance;
  const auto id = In("InstanceID", "A_ARG_TYPE_InstanceID");
  const auto channel = In("Channel", "A_ARG_TYPE_Channel");
  s.actions = {
      {"ListPresets", {id, Out("CurrentPresetNameList", "PresetNameList")}},
      {"SelectPreset", {id, In("PresetName", "A_ARG_TYPE_PresetName")}},
      {"GetMute", {id, channel, Out("CurrentMute", "Mute")}},
      {"SetMute", {id, channel, In("DesiredMute", "Mute")}},
      {"GetVolume", {id, channel, Out("CurrentVolume", "Volume")}},
      {"SetVolume", {id, channel, In("DesiredVolume", "Volume")}},
      {"GetVolumeDB", {id, channel, Out("CurrentVolume", "VolumeDB")}},
      {"GetVolumeDBRange", {id, channel, Out("MinValue", "VolumeDB"), Out("MaxValue", "VolumeDB")}},
  };
  auto mute = Evented("Mute", "boolean", "0");
  mute.perChannel = true;
  auto volume = Evented("Volume", "ui2", "100");
  volume.perChannel = true;
  auto volume_db = Evented("VolumeDB", "i2", "0");
  volume_db.perChannel = true;
  s.variables = {
      Evented("PresetNameList", "string", "FactoryDefaults"),
      LastChange(),
      mute,
      volume,
      volume_db,
      Quiet("A_ARG_TYPE_Channel", "string", "Master", {"Master"}),
      Quiet("A_ARG_TYPE_InstanceID", "ui4", "0"),
      Quiet("A_ARG_TYPE_PresetName", "string", "FactoryDefaults", {"FactoryDefaults"}),
  };
  return s;
}

ServiceSpec MakeConnectionManager() {
  ServiceSpec s;
  s.serviceType = kConnectionManagerType;
  s.serviceId = "urn:upnp-org:serviceId:ConnectionManager";
  s.path = "ConnectionManager";
  s.actions = {
      {"GetProtocolInfo",
       {Out("Source", "SourceProtocolInfo"), Out("Sink", "SinkProtocolInfo")}},
      {"GetCurrentConnectionIDs", {Out("ConnectionIDs", "CurrentConnectionIDs")}},
      {"GetCurrentConnectionInfo",
       {In("ConnectionID", "A_ARG_TYPE_ConnectionID"), Out("RcsID", "A_ARG_TYPE_RcsID"),
        Out("AVTransportID", "A_ARG_TYPE_AVTransportID"),
        Out("ProtocolInfo", "A_ARG_TYPE_ProtocolInfo"),
        Out("PeerConnectionManager", "A_ARG_TYPE_ConnectionManager"),
        Out("PeerConnectionID", "A_ARG_TYPE_ConnectionID"), Out("Direction", "A_ARG_TYPE_Direction"),
        Out("Status", "A_ARG_TYPE_ConnectionStatus")}},
  };
  const auto direct = [](const char* name, const char* type, std::string value) {
    return StateVariableSpec{name, type, std::move(value), {}, true, false, false};
  };
  s.variables = {
      direct("SourceProtocolInfo", "string", ""),
      direct("SinkProtocolInfo", "string",
             "http-get:*:video/mp4:*,http-get:*:video/x-matroska:*,http-get:*:video/mpeg:*,"
             "http-get:*:video/mp2t:*,http-get:*:video/quicktime:*,http-get:*:video/webm:*,"
             "http-get:*:audio/mpeg:*,http-get:*:audio/mp4:*,http-get:*:audio/aac:*,"
             "http-get:*:audio/flac:*,http-get:*:audio/wav:*,http-get:*:image/jpeg:*,"
             "http-get:*:image/png:*,http-get:*:application/vnd.apple.mpegurl:*,"
             "http-get:*:application/x-mpegURL:*,http-get:*:*:*"),
      direct("CurrentConnectionIDs", "string", "0"),
      Quiet("A_ARG_TYPE_ConnectionStatus", "string", "Unknown",
            {"OK", "ContentFormatMismatch", "InsufficientBandwidth", "UnreliableChannel",
             "Unknown"}),
      Quiet("A_ARG_TYPE_ConnectionManager", "string", ""),
      Quiet("A_ARG_TYPE_Direction", "string", "Input", {"Input", "Output"}),
      Quiet("A_ARG_TYPE_ProtocolInfo", "string", ""),
      Quiet("A_ARG_TYPE_ConnectionID", "i4", "0"),
      Quiet("A_ARG_TYPE_AVTransportID", "i4", "0"),
      Quiet("A_ARG_TYPE_RcsID", "i4", "0"),
  };
  return s;
}

}  // namespace

const ServiceSpec& AvTransportService() {
  static const ServiceSpec spec = MakeAvTransport();
  return spec;
}

const ServiceSpec& RenderingControlService() {
  static const ServiceSpec spec = MakeRenderingControl();
  return spec;
}

const ServiceSpec& ConnectionManagerService() {
  static const ServiceSpec spec = MakeConnectionManager();
  return spec;
}

}  // namespace zephcastlane::dlna
