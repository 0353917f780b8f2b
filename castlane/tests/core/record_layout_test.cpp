// The byte layout of every record that crosses the exported interface, as a host built from its
// own tables reads it: each field's offset, width and kind of number (unsigned, signed, float or
// pointer). The header's static assertions pin sizes and most offsets; this table also catches a
// field whose width or signedness changes while its offset stays.

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "zephcc/zephcc.h"

namespace zephcc::testing {
namespace {

enum class Kind { kUnsigned, kSigned, kFloat, kPointer };

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kUnsigned: return "unsigned";
    case Kind::kSigned: return "signed";
    case Kind::kFloat: return "float";
    case Kind::kPointer: return "pointer";
  }
  return "?";
}

template <typename T>
constexpr Kind KindOf() {
  using Element = std::remove_cv_t<std::remove_all_extents_t<std::remove_reference_t<T>>>;
  if constexpr (std::is_pointer_v<Element>) {
    return Kind::kPointer;
  } else if constexpr (std::is_floating_point_v<Element>) {
    return Kind::kFloat;
  } else if constexpr (std::is_signed_v<Element>) {
    return Kind::kSigned;
  } else {
    return Kind::kUnsigned;
  }
}

struct FieldCase {
  const char* record;
  const char* field;
  size_t offset;
  size_t width;
  Kind kind;
  size_t want_offset;
  size_t want_width;
  Kind want_kind;
};

// Nested members (event.media.param1) give the offset from the start of the outer record, which
// is how hosts address the fact areas of an event.
#define ZEPH_FIELD(type, member, at, bytes, kind)                                           \
  FieldCase {                                                                              \
    #type, #member, offsetof(type, member), sizeof(static_cast<type*>(nullptr)->member),   \
        KindOf<decltype(static_cast<type*>(nullptr)->member)>(), at, bytes, Kind::kind     \
  }

const FieldCase kFields[] = {
    // Service records.
    ZEPH_FIELD(zephcc_service_config_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_service_config_t, context, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_service_config_t, user_data, 16, 8, kPointer),
    ZEPH_FIELD(zephcc_service_callbacks_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_service_callbacks_t, on_event, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_service_callbacks_t, user_data, 16, 8, kPointer),
    ZEPH_FIELD(zephcc_relay_library_config_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_relay_library_config_t, debug, 4, 1, kUnsigned),
    ZEPH_FIELD(zephcc_relay_library_config_t, app_name, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_relay_library_config_t, log_dir, 16, 8, kPointer),
    ZEPH_FIELD(zephcc_wireless_send_outbound_provider_callbacks_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_wireless_send_outbound_provider_callbacks_t, user_data, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_wireless_send_outbound_provider_callbacks_t, get_credentials, 16, 8, kPointer),
    ZEPH_FIELD(zephcc_wireless_send_outbound_provider_callbacks_t, send_mqtt, 40, 8, kPointer),
    ZEPH_FIELD(zephcc_wireless_send_product_provider_callbacks_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_wireless_send_product_provider_callbacks_t, user_data, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_wireless_send_product_provider_callbacks_t, get_credentials, 16, 8, kPointer),
    ZEPH_FIELD(zephcc_wireless_send_product_provider_callbacks_t, send_mqtt, 24, 8, kPointer),
    ZEPH_FIELD(zephcc_wireless_send_credentials_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_wireless_send_mqtt_send_request_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_wireless_send_mqtt_send_request_t, target, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_wireless_send_mqtt_send_request_t, payload, 16, 8, kPointer),
    ZEPH_FIELD(zephcc_rtmp_service_config_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_rtmp_service_config_t, max_sessions, 4, 4, kUnsigned),
    ZEPH_FIELD(zephcc_rtmp_service_config_t, close_timeout_ms, 8, 4, kUnsigned),
    ZEPH_FIELD(zephcc_rtmp_service_config_t, mode, 16, 4, kUnsigned),
    ZEPH_FIELD(zephcc_rtmp_service_config_t, log, 24, 8, kPointer),
    ZEPH_FIELD(zephcc_rtmp_service_config_t, log_user_data, 32, 8, kPointer),
    ZEPH_FIELD(zephcc_rtmp_close_session_request_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_rtmp_close_session_request_t, stream_key, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_rtmp_close_session_request_t, generation, 16, 8, kUnsigned),
    ZEPH_FIELD(zephcc_rtmp_close_session_request_t, reason, 24, 4, kUnsigned),
    ZEPH_FIELD(zephcc_rtmp_platform_capabilities_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_rtmp_platform_capabilities_t, platform, 4, 4, kUnsigned),
    ZEPH_FIELD(zephcc_rtmp_platform_capabilities_t, features, 8, 6, kUnsigned),
    ZEPH_FIELD(zephcc_ios_airplay_service_config_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_ios_airplay_service_config_t, service_name, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_ios_airplay_service_config_t, reserved_text, 16, 8, kPointer),
    ZEPH_FIELD(zephcc_ios_airplay_service_config_t, reserved_value, 24, 4, kUnsigned),
    ZEPH_FIELD(zephcc_ios_airplay_service_config_t, max_ntp_timeouts, 28, 4, kUnsigned),
    ZEPH_FIELD(zephcc_ios_airplay_service_config_t, admission_timeout_ms, 32, 4, kUnsigned),
    ZEPH_FIELD(zephcc_ios_airplay_service_config_t, capability_timeout_ms, 36, 4, kUnsigned),
    ZEPH_FIELD(zephcc_ios_airplay_service_config_t, engine_log_level, 40, 4, kUnsigned),
    ZEPH_FIELD(zephcc_ios_airplay_service_config_t, log, 48, 8, kPointer),
    ZEPH_FIELD(zephcc_ios_airplay_service_config_t, log_user_data, 56, 8, kPointer),
    ZEPH_FIELD(zephcc_ios_airplay_platform_capabilities_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_ios_airplay_platform_capabilities_t, platform, 4, 4, kUnsigned),
    ZEPH_FIELD(zephcc_ios_airplay_platform_capabilities_t, features, 8, 7, kUnsigned),
    ZEPH_FIELD(zephcc_provider_result_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_provider_result_t, request_kind, 4, 4, kUnsigned),
    ZEPH_FIELD(zephcc_provider_result_t, request_id, 8, 8, kUnsigned),
    ZEPH_FIELD(zephcc_provider_result_t, result, 16, 4, kUnsigned),
    ZEPH_FIELD(zephcc_provider_result_t, detail_code, 20, 4, kUnsigned),
    ZEPH_FIELD(zephcc_provider_result_t, text, 24, 8, kPointer),
    ZEPH_FIELD(zephcc_provider_result_t, second_text, 32, 8, kPointer),
    ZEPH_FIELD(zephcc_provider_result_t, more_follows, 40, 1, kUnsigned),
    ZEPH_FIELD(zephcc_dlna_service_config_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_dlna_service_config_t, service_name, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_dlna_platform_capabilities_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_dlna_platform_capabilities_t, platform, 4, 4, kUnsigned),
    ZEPH_FIELD(zephcc_dlna_platform_capabilities_t, flags, 8, 4, kUnsigned),
    ZEPH_FIELD(zephcc_dlna_player_feedback_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_dlna_player_feedback_t, session_id, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_dlna_external_policy_disconnect_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_dlna_external_policy_disconnect_t, session_id, 8, 8, kPointer),

    // Result part and event header.
    ZEPH_FIELD(zephcc_error_info_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_error_info_t, code, 4, 4, kUnsigned),
    ZEPH_FIELD(zephcc_error_info_t, detail_code, 8, 4, kUnsigned),
    ZEPH_FIELD(zephcc_error_info_t, domain, 12, 4, kUnsigned),
    ZEPH_FIELD(zephcc_error_info_t, stage, 16, 4, kUnsigned),
    ZEPH_FIELD(zephcc_error_info_t, category, 20, 4, kUnsigned),
    ZEPH_FIELD(zephcc_error_info_t, retryable, 24, 1, kUnsigned),
    ZEPH_FIELD(zephcc_error_info_t, terminal, 25, 1, kUnsigned),
    ZEPH_FIELD(zephcc_error_info_t, aux_flag, 26, 1, kUnsigned),
    ZEPH_FIELD(zephcc_error_info_t, message, 32, 8, kPointer),
    ZEPH_FIELD(zephcc_error_info_t, detail, 40, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, type, 4, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, route, 8, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, session_key, 16, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, peer_key, 24, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, request_kind, 32, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, request_id, 40, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, request_value, 48, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, request_payload, 56, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, sequence, 64, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, timestamp_ms, 72, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, previous_state, 80, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, state, 84, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, error.code, 92, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, error.message, 120, 8, kPointer),

    // Media part of media packet events.
    ZEPH_FIELD(zephcc_event_t, media.media_kind, 136, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, media.data, 144, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, media.length, 152, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, media.config_word, 160, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, media.timestamp, 168, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, media.first_media, 176, 1, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, media.param1, 180, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, media.param2, 184, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, media.param3, 188, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, media.param4, 192, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, media.param5, 196, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, media.param6, 200, 8, kUnsigned),

    // Received command and command receipt areas.
    ZEPH_FIELD(zephcc_event_t, command.size, 208, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, command.command_kind, 212, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, command.data, 216, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, command.length, 224, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, command.target_session_id, 256, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, receipt.size, 264, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, receipt.sequence, 272, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, receipt.command_kind, 280, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, receipt.result, 284, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, receipt.detail_code, 288, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, receipt.message, 296, 8, kPointer),

    // Route identity and stop facts.
    ZEPH_FIELD(zephcc_event_t, route_identity.size, 304, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, route_identity.facts_kind, 308, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, route_identity.texts, 312, 64, kPointer),
    ZEPH_FIELD(zephcc_event_t, route_identity.texts[7], 368, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, stop_facts.size, 656, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, stop_facts.field_mask, 660, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, stop_facts.values, 664, 60, kUnsigned),

    // AirPlay facts.
    ZEPH_FIELD(zephcc_event_t, ios_airplay.size, 824, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.event_kind, 832, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.connection_id, 840, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.model, 848, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.name, 856, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.ntp_time_local, 864, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.ntp_time_remote, 872, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.rtp_time, 880, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.sequence_number, 888, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.nal_count, 892, 4, kSigned),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.volume, 896, 4, kFloat),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.progress_start, 900, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.progress_current, 904, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.progress_end, 908, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.source_width, 912, 4, kFloat),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.source_height, 916, 4, kFloat),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.width, 920, 4, kFloat),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.height, 924, 4, kFloat),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.stop_reason, 928, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, ios_airplay.was_reset, 936, 1, kUnsigned),

    // DLNA facts: copied whole; the request id of a provider request is repeated at 984.
    ZEPH_FIELD(zephcc_event_t, dlna, 944, 144, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, dlna.size, 944, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, dlna.request_id, 984, 8, kUnsigned),

    // RTMP facts and their media packet.
    ZEPH_FIELD(zephcc_event_t, rtmp.size, 1144, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.fact_kind, 1152, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.code_state, 1156, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.close_reason, 1160, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.rtmp_error, 1164, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.service_generation, 1168, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.session_generation, 1176, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.code_revision, 1184, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.bound_port, 1192, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.number_a, 1196, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.number_b, 1200, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.host_active, 1204, 1, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.session_open, 1205, 1, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.session_flag, 1206, 1, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.ended, 1207, 1, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.schema, 1208, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, rtmp.application, 1216, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, rtmp.code_text, 1224, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, rtmp.peer_text, 1232, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, rtmp.extra_text, 1240, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, rtmp.packet.size, 1248, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.packet.is_audio, 1252, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.packet.codec, 1256, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.packet.payload_text, 1264, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, rtmp.packet.data, 1272, 8, kPointer),
    ZEPH_FIELD(zephcc_event_t, rtmp.packet.data_size, 1280, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.packet.number1, 1288, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.packet.number2, 1296, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.packet.number3, 1304, 8, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, rtmp.packet.last_number, 1312, 4, kUnsigned),
    ZEPH_FIELD(zephcc_event_t, route_result_text, 1328, 8, kPointer),

    // Session records.
    ZEPH_FIELD(zephcc_session_create_config_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_create_config_t, reserved, 8, 8, kUnsigned),
    ZEPH_FIELD(zephcc_session_create_config_t, device_id, 16, 8, kPointer),
    ZEPH_FIELD(zephcc_session_create_config_t, device_key, 24, 8, kPointer),
    ZEPH_FIELD(zephcc_session_create_config_t, route_type, 32, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_create_config_t, device_family, 36, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_create_config_t, profile, 40, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_create_config_t, session_key, 48, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_serial, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_driver_installed, 16, 1, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_has_launch_data, 17, 1, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_tool_path, 24, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_resource_path, 32, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_work_dir, 40, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_archive_password, 48, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_instance_tag, 56, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_extra_texts, 64, 16, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, identity_texts, 80, 64, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, client_platform, 144, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, start_time, 152, 8, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, device_display_name, 160, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, device_guid, 168, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_launch_data, 176, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_launch_data_size, 184, 8, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_value, 192, 8, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_video_param_a, 200, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_video_param_b, 204, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_video_param_c, 208, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_video_param_d, 212, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, adb_video_param_e, 216, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, media_quality, 220, 32, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wired_texts_a, 256, 64, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, aoa_identity_texts, 320, 48, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, wired_block, 368, 32, kSigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wired_flags, 400, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wired_tail, 404, 16, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_mode, 420, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_port, 424, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_flag_a, 428, 1, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_flag_b, 429, 1, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_flag_c, 430, 1, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_texts, 432, 104, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_network_type, 536, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_peer_platform, 540, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_peer_address, 544, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_peer_port, 552, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_connect_type, 560, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_relay_version, 564, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_cast_screen_code, 576, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_peer_cast_screen_code, 584, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, ios_texts, 592, 40, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, ios_usb_vendor_id, 632, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, ios_usb_product_id, 636, 4, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, ios_video_limit, 640, 8, kSigned),
    ZEPH_FIELD(zephcc_session_start_options_t, ios_flag_a, 648, 1, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, ios_flag_b, 649, 1, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_flag_e, 656, 1, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, wireless_phone_number, 664, 8, kPointer),
    ZEPH_FIELD(zephcc_session_start_options_t, ios_value_c, 672, 8, kUnsigned),
    ZEPH_FIELD(zephcc_session_start_options_t, ios_value_d, 680, 8, kUnsigned),
    ZEPH_FIELD(zephcc_android_wired_device_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_android_wired_device_t, device_text_a, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_android_wired_device_t, device_text_b, 16, 8, kPointer),
    ZEPH_FIELD(zephcc_android_wired_device_t, device_text_c, 24, 8, kPointer),
    ZEPH_FIELD(zephcc_android_wired_device_t, usb_port_text, 32, 8, kPointer),
    ZEPH_FIELD(zephcc_android_wired_device_t, usb_vendor_id, 40, 4, kSigned),
    ZEPH_FIELD(zephcc_android_wired_device_t, usb_product_id, 44, 4, kSigned),
    ZEPH_FIELD(zephcc_android_wired_device_t, device_flag_a, 48, 1, kUnsigned),
    ZEPH_FIELD(zephcc_android_wired_device_t, device_flag_b, 49, 1, kUnsigned),
    ZEPH_FIELD(zephcc_android_wired_device_t, device_flag_c, 50, 1, kUnsigned),
    ZEPH_FIELD(zephcc_raw_command_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_raw_command_t, command_kind, 4, 4, kUnsigned),
    ZEPH_FIELD(zephcc_raw_command_t, data, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_raw_command_t, length, 16, 8, kUnsigned),
    ZEPH_FIELD(zephcc_raw_command_t, target_session_id, 48, 8, kPointer),
    ZEPH_FIELD(zephcc_command_receipt_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_command_receipt_t, sequence, 8, 8, kUnsigned),
    ZEPH_FIELD(zephcc_command_receipt_t, command_kind, 16, 4, kUnsigned),
    ZEPH_FIELD(zephcc_command_receipt_t, result, 20, 4, kUnsigned),
    ZEPH_FIELD(zephcc_command_receipt_t, detail_code, 24, 4, kUnsigned),
    ZEPH_FIELD(zephcc_command_receipt_t, message, 32, 8, kPointer),
    ZEPH_FIELD(zephcc_video_packet_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_video_packet_t, data, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_video_packet_t, length, 16, 8, kUnsigned),
    ZEPH_FIELD(zephcc_video_packet_t, timestamp, 24, 8, kUnsigned),
    ZEPH_FIELD(zephcc_video_packet_t, param1, 32, 4, kUnsigned),
    ZEPH_FIELD(zephcc_video_packet_t, param2, 36, 4, kUnsigned),
    ZEPH_FIELD(zephcc_video_packet_t, param3, 40, 4, kUnsigned),
    ZEPH_FIELD(zephcc_video_packet_t, param4, 44, 4, kUnsigned),
    ZEPH_FIELD(zephcc_video_packet_t, param5, 48, 4, kUnsigned),
    ZEPH_FIELD(zephcc_video_packet_t, param6, 56, 8, kUnsigned),
    ZEPH_FIELD(zephcc_audio_packet_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_audio_packet_t, data, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_audio_packet_t, length, 16, 8, kUnsigned),
    ZEPH_FIELD(zephcc_audio_packet_t, timestamp, 24, 8, kUnsigned),
    ZEPH_FIELD(zephcc_audio_packet_t, param1, 32, 4, kUnsigned),
    ZEPH_FIELD(zephcc_audio_packet_t, param2, 36, 4, kUnsigned),
    ZEPH_FIELD(zephcc_audio_packet_t, param3, 40, 4, kUnsigned),
    ZEPH_FIELD(zephcc_audio_packet_t, param4, 44, 4, kUnsigned),
    ZEPH_FIELD(zephcc_audio_packet_t, param5, 48, 4, kUnsigned),
    ZEPH_FIELD(zephcc_audio_packet_t, param6, 56, 8, kUnsigned),
    ZEPH_FIELD(zephcc_video_encode_config_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_video_encode_config_t, config_word, 8, 8, kUnsigned),
    ZEPH_FIELD(zephcc_video_encode_config_t, timestamp, 32, 8, kUnsigned),
    ZEPH_FIELD(zephcc_video_encode_config_t, param1, 40, 4, kUnsigned),
    ZEPH_FIELD(zephcc_video_encode_config_t, param2, 44, 4, kUnsigned),
    ZEPH_FIELD(zephcc_video_encode_config_t, param3, 48, 4, kUnsigned),
    ZEPH_FIELD(zephcc_video_encode_config_t, param4, 52, 4, kUnsigned),
    ZEPH_FIELD(zephcc_video_encode_config_t, param5, 56, 4, kUnsigned),
    ZEPH_FIELD(zephcc_video_encode_config_t, param6, 64, 8, kUnsigned),
    ZEPH_FIELD(zephcc_wireless_send_p2p_message_t, size, 0, 4, kUnsigned),
    ZEPH_FIELD(zephcc_wireless_send_p2p_message_t, peer_source_code, 8, 8, kPointer),
    ZEPH_FIELD(zephcc_wireless_send_p2p_message_t, peer_client_id, 16, 8, kPointer),
    ZEPH_FIELD(zephcc_wireless_send_p2p_message_t, message, 24, 8, kPointer),
};

#undef ZEPH_FIELD

TEST(RecordLayout, EveryFieldHasItsOffsetWidthAndKind) {
  for (const FieldCase& c : kFields) {
    EXPECT_EQ(c.offset, c.want_offset) << c.record << "." << c.field << " offset";
    EXPECT_EQ(c.width, c.want_width) << c.record << "." << c.field << " width";
    EXPECT_EQ(c.kind, c.want_kind) << c.record << "." << c.field << " is "
                                   << KindName(c.kind) << ", hosts read "
                                   << KindName(c.want_kind);
  }
}

TEST(RecordLayout, RecordSizes) {
  struct SizeCase {
    const char* record;
    size_t size;
    size_t want;
  };
  const SizeCase cases[] = {
      {"zephcc_service_config_t", sizeof(zephcc_service_config_t), 24},
      {"zephcc_service_callbacks_t", sizeof(zephcc_service_callbacks_t), 24},
      {"zephcc_relay_library_config_t", sizeof(zephcc_relay_library_config_t), 24},
      {"zephcc_wireless_send_outbound_provider_callbacks_t",
       sizeof(zephcc_wireless_send_outbound_provider_callbacks_t), 48},
      {"zephcc_wireless_send_product_provider_callbacks_t",
       sizeof(zephcc_wireless_send_product_provider_callbacks_t), 32},
      {"zephcc_wireless_send_credentials_t", sizeof(zephcc_wireless_send_credentials_t), 48},
      {"zephcc_wireless_send_mqtt_send_request_t", sizeof(zephcc_wireless_send_mqtt_send_request_t),
       24},
      {"zephcc_rtmp_service_config_t", sizeof(zephcc_rtmp_service_config_t), 40},
      {"zephcc_rtmp_platform_capabilities_t", sizeof(zephcc_rtmp_platform_capabilities_t), 16},
      {"zephcc_ios_airplay_service_config_t", sizeof(zephcc_ios_airplay_service_config_t), 64},
      {"zephcc_ios_airplay_platform_capabilities_t",
       sizeof(zephcc_ios_airplay_platform_capabilities_t), 16},
      {"zephcc_provider_result_t", sizeof(zephcc_provider_result_t), 48},
      {"zephcc_error_info_t", sizeof(zephcc_error_info_t), 48},
      {"zephcc_event_t", sizeof(zephcc_event_t), 1336},
      {"zephcc_event_media_facts_t", sizeof(zephcc_event_media_facts_t), 72},
      {"zephcc_route_identity_facts_t", sizeof(zephcc_route_identity_facts_t), 224},
      {"zephcc_stop_facts_t", sizeof(zephcc_stop_facts_t), 68},
      {"zephcc_ios_airplay_event_facts_t", sizeof(zephcc_ios_airplay_event_facts_t), 120},
      {"zephcc_dlna_event_facts_t", sizeof(zephcc_dlna_event_facts_t), 144},
      {"zephcc_rtmp_event_facts_t", sizeof(zephcc_rtmp_event_facts_t), 176},
      {"zephcc_rtmp_media_packet_t", sizeof(zephcc_rtmp_media_packet_t), 72},
      {"zephcc_session_create_config_t", sizeof(zephcc_session_create_config_t), 56},
      {"zephcc_session_start_options_t", sizeof(zephcc_session_start_options_t), 688},
      {"zephcc_android_wired_device_t", sizeof(zephcc_android_wired_device_t), 56},
      {"zephcc_raw_command_t", sizeof(zephcc_raw_command_t), 56},
      {"zephcc_command_receipt_t", sizeof(zephcc_command_receipt_t), 40},
      {"zephcc_video_packet_t", sizeof(zephcc_video_packet_t), 112},
      {"zephcc_audio_packet_t", sizeof(zephcc_audio_packet_t), 80},
      {"zephcc_video_encode_config_t", sizeof(zephcc_video_encode_config_t), 72},
      {"zephcc_wireless_send_p2p_message_t", sizeof(zephcc_wireless_send_p2p_message_t), 32},
  };
  for (const SizeCase& c : cases) EXPECT_EQ(c.size, c.want) << c.record;
}

// The enumerations travel as uint32 words inside records and as the results of the calls.
TEST(RecordLayout, EnumerationValues) {
  struct ValueCase {
    const char* name;
    uint32_t value;
    uint32_t want;
  };
  const ValueCase cases[] = {
      {"ZEPHCC_RESULT_OK", ZEPHCC_RESULT_OK, 0},
      {"ZEPHCC_RESULT_INVALID_ARGUMENT", ZEPHCC_RESULT_INVALID_ARGUMENT, 1},
      {"ZEPHCC_RESULT_NOT_INITIALIZED", ZEPHCC_RESULT_NOT_INITIALIZED, 2},
      {"ZEPHCC_RESULT_UNSUPPORTED", ZEPHCC_RESULT_UNSUPPORTED, 3},
      {"ZEPHCC_RESULT_TIMEOUT", ZEPHCC_RESULT_TIMEOUT, 4},
      {"ZEPHCC_RESULT_IO_ERROR", ZEPHCC_RESULT_IO_ERROR, 5},
      {"ZEPHCC_RESULT_CANCELED", ZEPHCC_RESULT_CANCELED, 6},
      {"ZEPHCC_RESULT_ALREADY_EXISTS", ZEPHCC_RESULT_ALREADY_EXISTS, 7},
      {"ZEPHCC_RESULT_NOT_FOUND", ZEPHCC_RESULT_NOT_FOUND, 8},
      {"ZEPHCC_RESULT_BAD_STATE", ZEPHCC_RESULT_BAD_STATE, 9},
      {"ZEPHCC_RESULT_ACCESS_DENIED", ZEPHCC_RESULT_ACCESS_DENIED, 10},
      {"ZEPHCC_RESULT_INTERNAL_ERROR", ZEPHCC_RESULT_INTERNAL_ERROR, 100},
      {"ZEPHCC_EVENT_STARTED", ZEPHCC_EVENT_STARTED, 0},
      {"ZEPHCC_EVENT_SESSION_ANNOUNCED", ZEPHCC_EVENT_SESSION_ANNOUNCED, 1},
      {"ZEPHCC_EVENT_STATE", ZEPHCC_EVENT_STATE, 2},
      {"ZEPHCC_EVENT_PROVIDER_REQUEST", ZEPHCC_EVENT_PROVIDER_REQUEST, 3},
      {"ZEPHCC_EVENT_ERROR", ZEPHCC_EVENT_ERROR, 4},
      {"ZEPHCC_EVENT_MEDIA_PACKET", ZEPHCC_EVENT_MEDIA_PACKET, 5},
      {"ZEPHCC_EVENT_COMMAND_RECEIVED", ZEPHCC_EVENT_COMMAND_RECEIVED, 6},
      {"ZEPHCC_EVENT_COMMAND_RESULT", ZEPHCC_EVENT_COMMAND_RESULT, 7},
      {"ZEPHCC_ROUTE_ANDROID_ADB", ZEPHCC_ROUTE_ANDROID_ADB, 1},
      {"ZEPHCC_ROUTE_ANDROID_WIRED", ZEPHCC_ROUTE_ANDROID_WIRED, 2},
      {"ZEPHCC_ROUTE_IOS_WIRED", ZEPHCC_ROUTE_IOS_WIRED, 3},
      {"ZEPHCC_ROUTE_IOS_AIRPLAY", ZEPHCC_ROUTE_IOS_AIRPLAY, 4},
      {"ZEPHCC_ROUTE_WIRELESS_SEND", ZEPHCC_ROUTE_WIRELESS_SEND, 5},
      {"ZEPHCC_ROUTE_WIRELESS_RECEIVE", ZEPHCC_ROUTE_WIRELESS_RECEIVE, 6},
      {"ZEPHCC_ROUTE_DLNA", ZEPHCC_ROUTE_DLNA, 7},
      {"ZEPHCC_ROUTE_RTMP", ZEPHCC_ROUTE_RTMP, 8},
      {"ZEPHCC_PROVIDER_REQUEST_AUTHENTICATION", ZEPHCC_PROVIDER_REQUEST_AUTHENTICATION, 6},
      {"ZEPHCC_PROVIDER_REQUEST_IOS_AIRPLAY_ADMISSION",
       ZEPHCC_PROVIDER_REQUEST_IOS_AIRPLAY_ADMISSION, 12},
      {"ZEPHCC_PROVIDER_REQUEST_IOS_AIRPLAY_CAPABILITY",
       ZEPHCC_PROVIDER_REQUEST_IOS_AIRPLAY_CAPABILITY, 13},
      {"ZEPHCC_PROVIDER_REQUEST_DLNA_ADMISSION", ZEPHCC_PROVIDER_REQUEST_DLNA_ADMISSION, 14},
      {"ZEPHCC_LOG_DEBUG", ZEPHCC_LOG_DEBUG, 0},
      {"ZEPHCC_LOG_INFO", ZEPHCC_LOG_INFO, 1},
      {"ZEPHCC_LOG_WARNING", ZEPHCC_LOG_WARNING, 2},
      {"ZEPHCC_LOG_ERROR", ZEPHCC_LOG_ERROR, 3},
      {"ZEPHCC_RTMP_CLOSE_BY_HOST", ZEPHCC_RTMP_CLOSE_BY_HOST, 1},
      {"ZEPHCC_RTMP_CLOSE_DECODER_ERROR", ZEPHCC_RTMP_CLOSE_DECODER_ERROR, 2},
      {"ZEPHCC_RTMP_CLOSE_PLAYER_FINISHED", ZEPHCC_RTMP_CLOSE_PLAYER_FINISHED, 3},
      {"ZEPHCC_RTMP_ERROR_SERVICE_START_FAILED", ZEPHCC_RTMP_ERROR_SERVICE_START_FAILED, 2},
      {"ZEPHCC_RTMP_ERROR_NO_BOUND_PORT", ZEPHCC_RTMP_ERROR_NO_BOUND_PORT, 3},
      {"ZEPHCC_RTMP_ERROR_CODE_GENERATION_FAILED", ZEPHCC_RTMP_ERROR_CODE_GENERATION_FAILED, 4},
      {"ZEPHCC_RTMP_ERROR_PUBLISH_REJECTED", ZEPHCC_RTMP_ERROR_PUBLISH_REJECTED, 6},
      {"ZEPHCC_RTMP_ERROR_ACTIVE_CLOSE_FAILED", ZEPHCC_RTMP_ERROR_ACTIVE_CLOSE_FAILED, 9},
      {"ZEPHCC_RTMP_ERROR_ACTIVE_CLOSE_TIMED_OUT", ZEPHCC_RTMP_ERROR_ACTIVE_CLOSE_TIMED_OUT, 10},
      {"ZEPHCC_RTMP_ERROR_ADMISSION_UNAVAILABLE", ZEPHCC_RTMP_ERROR_ADMISSION_UNAVAILABLE, 11},
      {"ZEPHCC_RTMP_ERROR_UNSUPPORTED_PLATFORM", ZEPHCC_RTMP_ERROR_UNSUPPORTED_PLATFORM, 13},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(c.value, c.want) << c.name;
}

}  // namespace
}  // namespace zephcc::testing
