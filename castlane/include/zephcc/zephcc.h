#ifndef ZEPHCC_ZEPHCC_H
#define ZEPHCC_ZEPHCC_H

/*
 * libCastlane: the flat zephcc_ C interface of the cast connection library: its functions
 * and every record they take or deliver.
 *
 * Every record that crosses this interface is a binary layout: little-endian, 64-bit pointers,
 * natural alignment. Each input record begins with its own uint32 size; a call refuses a size
 * below its minimum with ZEPHCC_RESULT_INVALID_ARGUMENT and accepts larger records from newer
 * hosts. The sizes and field offsets are pinned by the static assertions at the end of this file.
 *
 * Texts that the library hands to the host inside events are valid only for the duration of the
 * call; the host copies what it keeps.
 */

#include <stddef.h>
#include <stdint.h>

#include "zephcc/zephcc_export.h"

#ifdef __cplusplus
extern "C" {
#define ZEPHCC_ENUM(name) enum name : uint32_t
#else
#define ZEPHCC_ENUM(name) enum name
#endif

/* ---------------------------------------------------------------------------------------------
 * Enumerations
 * ------------------------------------------------------------------------------------------- */

/* Result codes; zephcc_result_message gives their fixed texts ("unknown result" for others). */
typedef ZEPHCC_ENUM(zephcc_result_e){
    ZEPHCC_RESULT_OK = 0,
    ZEPHCC_RESULT_INVALID_ARGUMENT = 1,
    ZEPHCC_RESULT_NOT_INITIALIZED = 2,
    ZEPHCC_RESULT_UNSUPPORTED = 3,
    ZEPHCC_RESULT_TIMEOUT = 4,
    ZEPHCC_RESULT_IO_ERROR = 5,
    ZEPHCC_RESULT_CANCELED = 6,
    ZEPHCC_RESULT_ALREADY_EXISTS = 7,
    ZEPHCC_RESULT_NOT_FOUND = 8,
    ZEPHCC_RESULT_BAD_STATE = 9,
    ZEPHCC_RESULT_ACCESS_DENIED = 10,
    ZEPHCC_RESULT_INTERNAL_ERROR = 100,
} zephcc_result_e;

/* Event types of zephcc_event_t.type. */
typedef ZEPHCC_ENUM(zephcc_event_type_e){
    ZEPHCC_EVENT_STARTED = 0,          /* service started, or a route service became ready */
    ZEPHCC_EVENT_SESSION_ANNOUNCED = 1, /* a route announces a new session (DLNA) */
    ZEPHCC_EVENT_STATE = 2,            /* state change of a session or route */
    ZEPHCC_EVENT_PROVIDER_REQUEST = 3, /* answer with zephcc_service_submit_provider_result */
    ZEPHCC_EVENT_ERROR = 4,
    ZEPHCC_EVENT_MEDIA_PACKET = 5,
    ZEPHCC_EVENT_COMMAND_RECEIVED = 6,
    ZEPHCC_EVENT_COMMAND_RESULT = 7,
} zephcc_event_type_e;

/* Route types: a session's kind, an event's route and the domain of result parts. */
typedef ZEPHCC_ENUM(zephcc_route_type_e){
    ZEPHCC_ROUTE_NONE = 0,
    ZEPHCC_ROUTE_ANDROID_ADB = 1,
    ZEPHCC_ROUTE_ANDROID_WIRED = 2,
    ZEPHCC_ROUTE_IOS_WIRED = 3,
    ZEPHCC_ROUTE_IOS_AIRPLAY = 4,
    ZEPHCC_ROUTE_WIRELESS_SEND = 5,
    ZEPHCC_ROUTE_WIRELESS_RECEIVE = 6,
    ZEPHCC_ROUTE_DLNA = 7,
    ZEPHCC_ROUTE_RTMP = 8,
} zephcc_route_type_e;

/* Provider request kinds in use. */
typedef ZEPHCC_ENUM(zephcc_provider_request_type_e){
    ZEPHCC_PROVIDER_REQUEST_AUTHENTICATION = 6,
    ZEPHCC_PROVIDER_REQUEST_IOS_AIRPLAY_ADMISSION = 12,
    ZEPHCC_PROVIDER_REQUEST_IOS_AIRPLAY_CAPABILITY = 13,
    ZEPHCC_PROVIDER_REQUEST_DLNA_ADMISSION = 14,
} zephcc_provider_request_type_e;

/* Log levels of the host log functions. */
typedef ZEPHCC_ENUM(zephcc_log_level_e){
    ZEPHCC_LOG_DEBUG = 0,
    ZEPHCC_LOG_INFO = 1,
    ZEPHCC_LOG_WARNING = 2,
    ZEPHCC_LOG_ERROR = 3,
} zephcc_log_level_e;

/* Reasons accepted by zephcc_service_rtmp_close_session. */
typedef ZEPHCC_ENUM(zephcc_rtmp_close_reason_e){
    ZEPHCC_RTMP_CLOSE_BY_HOST = 1,
    ZEPHCC_RTMP_CLOSE_DECODER_ERROR = 2,
    ZEPHCC_RTMP_CLOSE_PLAYER_FINISHED = 3,
} zephcc_rtmp_close_reason_e;

/* RTMP error numbers of zephcc_rtmp_event_facts_t.rtmp_error. */
typedef ZEPHCC_ENUM(zephcc_rtmp_error_e){
    ZEPHCC_RTMP_ERROR_NONE = 0,
    ZEPHCC_RTMP_ERROR_SERVICE_START_FAILED = 2,
    ZEPHCC_RTMP_ERROR_NO_BOUND_PORT = 3,
    ZEPHCC_RTMP_ERROR_CODE_GENERATION_FAILED = 4,
    ZEPHCC_RTMP_ERROR_PUBLISH_REJECTED = 6,
    ZEPHCC_RTMP_ERROR_ACTIVE_CLOSE_FAILED = 9,
    ZEPHCC_RTMP_ERROR_ACTIVE_CLOSE_TIMED_OUT = 10,
    ZEPHCC_RTMP_ERROR_ADMISSION_UNAVAILABLE = 11,
    ZEPHCC_RTMP_ERROR_UNSUPPORTED_PLATFORM = 13,
} zephcc_rtmp_error_e;

/* ---------------------------------------------------------------------------------------------
 * Handles
 * ------------------------------------------------------------------------------------------- */

typedef struct zephcc_service zephcc_service_t; /* a zephcc::core::ServiceContext */
typedef struct zephcc_session zephcc_session_t; /* a zephcc::core::SessionContext */

/* ---------------------------------------------------------------------------------------------
 * Result part and event record
 * ------------------------------------------------------------------------------------------- */

/* 48 bytes: the result part of events and the service's last error. */
typedef struct zephcc_error_info_t {
  uint32_t size; /* 48 */
  uint32_t code; /* zephcc_result_e */
  uint32_t detail_code;
  uint32_t domain; /* zephcc_route_type_e of the producer */
  uint32_t stage;
  uint32_t category;
  uint8_t retryable;
  uint8_t terminal;
  uint8_t aux_flag;
  uint8_t reserved[5];
  const char* message; /* never null */
  const char* detail;  /* null when empty */
} zephcc_error_info_t;

/* Media part of a media packet event, event offsets 136 to 207. */
typedef struct zephcc_event_media_facts_t {
  uint32_t media_kind; /* 1 video, 2 audio, 3 encode configuration or another media item */
  uint32_t reserved0;
  const void* data;
  uint64_t length;
  uint64_t config_word;
  uint64_t timestamp;
  uint8_t first_media;
  uint8_t reserved1[3];
  uint32_t param1;
  uint32_t param2;
  uint32_t param3;
  uint32_t param4;
  uint32_t param5;
  uint64_t param6;
} zephcc_event_media_facts_t;

/* Raw command record, 56 bytes, accepted from 48. */
typedef struct zephcc_raw_command_t {
  uint32_t size;
  uint32_t command_kind;
  const void* data;
  uint64_t length;
  uint8_t reserved[24];
  const char* target_session_id; /* wireless routes only, read when size >= 56 */
} zephcc_raw_command_t;

/* Command receipt, 40 bytes. */
typedef struct zephcc_command_receipt_t {
  uint32_t size; /* 40 */
  uint32_t reserved0;
  uint64_t sequence;
  uint32_t command_kind;
  uint32_t result;
  uint32_t detail_code;
  uint32_t reserved1;
  const char* message;
} zephcc_command_receipt_t;

/* Route identity facts, event offsets 304 to 527. */
typedef struct zephcc_route_identity_facts_t {
  uint32_t size;       /* 224 */
  uint32_t facts_kind; /* bit 0: the text pointers are present */
  const char* texts[8];
  uint8_t reserved[152];
} zephcc_route_identity_facts_t;

/* Stop facts part, event offsets 656 to 723; the values are laid out by each route. */
typedef struct zephcc_stop_facts_t {
  uint32_t size; /* 68 */
  uint32_t field_mask;
  uint8_t values[60];
} zephcc_stop_facts_t;

/* AirPlay facts, event offsets 824 to 943. */
typedef struct zephcc_ios_airplay_event_facts_t {
  uint32_t size; /* 120 */
  uint32_t reserved0;
  uint32_t event_kind;
  uint32_t reserved1;
  const char* connection_id;
  const char* model;
  const char* name;
  uint64_t ntp_time_local;
  uint64_t ntp_time_remote;
  uint64_t rtp_time;
  uint32_t sequence_number;
  int32_t nal_count;
  float volume;
  uint32_t progress_start;
  uint32_t progress_current;
  uint32_t progress_end;
  float source_width;
  float source_height;
  float width;
  float height;
  uint32_t stop_reason;
  uint32_t reserved2;
  uint8_t was_reset;
  uint8_t reserved3[7];
} zephcc_ios_airplay_event_facts_t;

/* DLNA facts, 144 bytes, event offsets 944 to 1087 (fields: DLNA runtime). */
typedef struct zephcc_dlna_event_facts_t {
  uint32_t size; /* 144 */
  uint32_t reserved0;
  uint32_t kind;
  uint32_t session_state;
  uint32_t playback_status;
  uint32_t player_command;
  int32_t gate;
  uint32_t reason;
  uint64_t generation;
  uint64_t request_id; /* on DLNA provider requests: the event's request id */
  int64_t started_at_ms;
  int64_t deadline_ms;
  uint32_t attempt;
  uint32_t uri_size;
  uint32_t metadata_size;
  uint32_t detail_code;
  int64_t value;
  uint8_t soap_success_sent;
  uint8_t reserved1[7];
  const char* text1;
  const char* text2;
  const char* text3;
  const char* text4;
  const char* renderer_id;
  const char* cleanup_text;
} zephcc_dlna_event_facts_t;

/* RTMP media packet, 72 bytes, at event offset 1248. */
typedef struct zephcc_rtmp_media_packet_t {
  uint32_t size; /* 72 */
  uint32_t is_audio;
  uint32_t codec; /* 1 H.264 ... 11 JPEG, 0 unknown */
  uint32_t reserved0;
  const char* payload_text;
  const void* data;
  uint64_t data_size;
  uint64_t number1;
  uint64_t number2;
  uint64_t number3;
  uint32_t last_number;
  uint32_t reserved1;
} zephcc_rtmp_media_packet_t;

/* RTMP facts, 176 bytes, event offsets 1144 to 1319. */
typedef struct zephcc_rtmp_event_facts_t {
  uint32_t size; /* 176 */
  uint32_t reserved0;
  uint32_t fact_kind;
  uint32_t code_state;
  uint32_t close_reason;
  uint32_t rtmp_error; /* zephcc_rtmp_error_e */
  uint64_t service_generation;
  uint64_t session_generation;
  uint64_t code_revision;
  uint32_t bound_port;
  uint32_t number_a;
  uint32_t number_b;
  uint8_t host_active;
  uint8_t session_open;
  uint8_t session_flag;
  uint8_t ended;
  const char* schema;      /* "rtmp" */
  const char* application; /* "live" */
  const char* code_text;
  const char* peer_text;
  const char* extra_text;
  zephcc_rtmp_media_packet_t packet;
} zephcc_rtmp_event_facts_t;

/* The event record, 1336 bytes, handed to the host's single event function.
 * Fact areas are zero where nothing is written. The route-specific area 304 to 823 is shared:
 * route identity facts (304), the Android wired facts (also from 304, facts kind 225), the stop
 * facts (656) and further route-specific bytes; each route lays out its own part. */
typedef struct zephcc_event_t {
  uint32_t size; /* 1336 */
  uint32_t type; /* zephcc_event_type_e */
  uint32_t route; /* zephcc_route_type_e; 0 for service-wide events */
  uint32_t reserved0;
  const char* session_key;
  const char* peer_key;
  uint32_t request_kind; /* provider-request events only */
  uint32_t reserved1;
  uint64_t request_id;
  uint32_t request_value;
  uint32_t reserved2;
  const char* request_payload;
  uint64_t sequence;
  uint64_t timestamp_ms; /* steady clock */
  uint32_t previous_state;
  uint32_t state; /* 10, 11 and 12 are terminal */
  zephcc_error_info_t error;
  zephcc_event_media_facts_t media;     /* 136: type 5 */
  zephcc_raw_command_t command;         /* 208: type 6 */
  zephcc_command_receipt_t receipt;     /* 264: type 7 */
  zephcc_route_identity_facts_t route_identity; /* 304 */
  uint8_t route_facts_a[128];           /* 528: route-specific */
  zephcc_stop_facts_t stop_facts;       /* 656 */
  uint8_t route_facts_b[100];           /* 724: route-specific */
  zephcc_ios_airplay_event_facts_t ios_airplay; /* 824 */
  zephcc_dlna_event_facts_t dlna;       /* 944 */
  uint8_t reserved3[56];                /* 1088 */
  zephcc_rtmp_event_facts_t rtmp;       /* 1144 */
  uint8_t reserved4[8];                 /* 1320 */
  const char* route_result_text;        /* 1328: debug-bridge session reports */
} zephcc_event_t;

/* ---------------------------------------------------------------------------------------------
 * Host functions
 * ------------------------------------------------------------------------------------------- */

typedef void (*zephcc_event_fn)(zephcc_service_t* service, const zephcc_event_t* event,
                                void* user_data);
typedef void (*zephcc_log_fn)(zephcc_log_level_e level, const char* text, void* user_data);

struct zephcc_wireless_send_credentials_t;
struct zephcc_wireless_send_mqtt_send_request_t;
typedef zephcc_result_e (*zephcc_wireless_send_get_credentials_fn)(
    void* user_data, struct zephcc_wireless_send_credentials_t* out);
typedef zephcc_result_e (*zephcc_wireless_send_send_mqtt_fn)(
    void* user_data, const struct zephcc_wireless_send_mqtt_send_request_t* request);

/* ---------------------------------------------------------------------------------------------
 * Service records
 * ------------------------------------------------------------------------------------------- */

typedef struct zephcc_service_config_t { /* minimum 24 */
  uint32_t size;
  uint32_t reserved;
  void* context;   /* kept, never read */
  void* user_data; /* kept, never read */
} zephcc_service_config_t;

typedef struct zephcc_service_callbacks_t { /* minimum 24 */
  uint32_t size;
  uint32_t reserved;
  zephcc_event_fn on_event; /* may be null: events are dropped */
  void* user_data;
} zephcc_service_callbacks_t;

typedef struct zephcc_relay_library_config_t { /* minimum 24 */
  uint32_t size;
  uint8_t debug; /* 0 or 1 */
  uint8_t reserved[3];
  const char* app_name; /* null: empty */
  const char* log_dir;  /* null: empty */
} zephcc_relay_library_config_t;

typedef struct zephcc_wireless_send_outbound_provider_callbacks_t { /* minimum 48 */
  uint32_t size;
  uint32_t reserved;
  void* user_data;
  zephcc_wireless_send_get_credentials_fn get_credentials;
  void* unused_a; /* offsets 24 and 32 are not read */
  void* unused_b;
  zephcc_wireless_send_send_mqtt_fn send_mqtt;
} zephcc_wireless_send_outbound_provider_callbacks_t;

typedef struct zephcc_wireless_send_product_provider_callbacks_t { /* minimum 32 */
  uint32_t size;
  uint32_t reserved;
  void* user_data;
  zephcc_wireless_send_get_credentials_fn get_credentials;
  zephcc_wireless_send_send_mqtt_fn send_mqtt;
} zephcc_wireless_send_product_provider_callbacks_t;

typedef struct zephcc_wireless_send_credentials_t { /* 48, filled by the host */
  uint32_t size; /* preset to 48 */
  uint32_t reserved;
  const char* user_name;
  const char* password;
  const char* srp_user_name;
  const char* srp_salt_base64;
  const char* srp_verifier_base64;
} zephcc_wireless_send_credentials_t;

typedef struct zephcc_wireless_send_mqtt_send_request_t { /* 24 */
  uint32_t size; /* 24 */
  uint32_t reserved;
  const char* target;
  const char* payload;
} zephcc_wireless_send_mqtt_send_request_t;

typedef struct zephcc_rtmp_service_config_t { /* minimum 12; 40 in full */
  uint32_t size;
  uint32_t max_sessions;     /* first setting, widened to 64 bits */
  uint32_t close_timeout_ms; /* second setting, widened to 64 bits */
  uint32_t reserved0;
  uint32_t mode; /* read when size >= 20; 0 or 1 */
  uint32_t reserved1;
  zephcc_log_fn log;   /* read when size >= 32; may be null */
  void* log_user_data; /* read when size >= 40 */
} zephcc_rtmp_service_config_t;

typedef struct zephcc_rtmp_close_session_request_t { /* minimum 28 */
  uint32_t size;
  uint32_t reserved0;
  const char* stream_key; /* non-empty */
  uint64_t generation;    /* non-zero */
  uint32_t reason;        /* zephcc_rtmp_close_reason_e, 1 to 3 */
  uint32_t reserved1;
} zephcc_rtmp_close_session_request_t;

typedef struct zephcc_rtmp_platform_capabilities_t { /* minimum 14; filled by the library */
  uint32_t size;
  uint32_t platform;
  uint8_t features[6];
  uint8_t reserved[2];
} zephcc_rtmp_platform_capabilities_t;

typedef struct zephcc_ios_airplay_service_config_t { /* minimum 44; 64 in full */
  uint32_t size;
  uint32_t reserved0;
  const char* service_name;
  const char* reserved_text;
  uint32_t reserved_value;
  uint32_t max_ntp_timeouts;
  uint32_t admission_timeout_ms;
  uint32_t capability_timeout_ms;
  uint32_t engine_log_level;
  uint32_t reserved1;
  zephcc_log_fn log;   /* read when size >= 56 */
  void* log_user_data; /* read when size >= 64 */
} zephcc_ios_airplay_service_config_t;

typedef struct zephcc_ios_airplay_platform_capabilities_t { /* minimum 16 */
  uint32_t size;
  uint32_t platform;
  uint8_t features[7];
  uint8_t reserved;
} zephcc_ios_airplay_platform_capabilities_t;

typedef struct zephcc_provider_result_t { /* minimum 32; 48 in full */
  uint32_t size;
  uint32_t request_kind; /* must equal the request's kind */
  uint64_t request_id;
  uint32_t result; /* the host's decision */
  uint32_t detail_code;
  const char* text;        /* null: empty */
  const char* second_text; /* read when size >= 40 */
  uint8_t more_follows;    /* read when size >= 41 */
  uint8_t reserved[7];
} zephcc_provider_result_t;

typedef struct zephcc_dlna_service_config_t { /* minimum 24 */
  uint32_t size;
  uint32_t reserved0;
  const char* service_name; /* non-null */
  uint32_t admission_time_span_ms;
  uint32_t reserved1;
} zephcc_dlna_service_config_t;

typedef struct zephcc_dlna_platform_capabilities_t { /* minimum 12 */
  uint32_t size;
  uint32_t platform;
  uint8_t flags[4]; /* flags[0]: DLNA receive supported */
} zephcc_dlna_platform_capabilities_t;
typedef zephcc_dlna_platform_capabilities_t zephcc_dlna_capabilities_t;

typedef struct zephcc_dlna_player_feedback_t { /* minimum 64 */
  uint32_t size;
  uint32_t reserved0;
  const char* session_id; /* non-null */
  uint64_t generation;
  uint32_t kind; /* 0 loaded, 1 progress, 2 finished */
  uint32_t reserved1;
  const char* uri;
  int64_t duration_ms;
  int64_t position_ms;
  int32_t player_state;
  uint32_t reserved2;
} zephcc_dlna_player_feedback_t;

typedef struct zephcc_dlna_external_policy_disconnect_t { /* minimum 40 */
  uint32_t size;
  uint32_t reserved0;
  const char* session_id; /* non-null */
  uint64_t generation;
  int32_t code;
  uint8_t suppress_notice;
  uint8_t reserved1[3];
  const char* text; /* null: empty */
} zephcc_dlna_external_policy_disconnect_t;
typedef zephcc_dlna_external_policy_disconnect_t zephcc_dlna_policy_disconnect_t;

/* ---------------------------------------------------------------------------------------------
 * Session records
 * ------------------------------------------------------------------------------------------- */

typedef struct zephcc_session_create_config_t { /* minimum 56 */
  uint32_t size;
  uint32_t reserved0;
  uint64_t reserved; /* not read */
  const char* device_id;
  const char* device_key;
  uint32_t route_type; /* zephcc_route_type_e */
  uint32_t device_family;
  uint32_t profile;
  uint32_t reserved1;
  const char* session_key;
} zephcc_session_create_config_t;

/* One flat record for all routes, 688 bytes. Minimum by session kind: 420 for 2,
 * 592 for 3, 544 for 5 and 6, 256 for any other kind. */
typedef struct zephcc_session_start_options_t {
  uint32_t size;
  uint32_t reserved0;
  const char* adb_serial;
  uint8_t adb_driver_installed;
  uint8_t adb_has_launch_data;
  uint8_t reserved1[6];
  const char* adb_tool_path;
  const char* adb_resource_path;
  const char* adb_work_dir;
  const char* adb_archive_password;
  const char* adb_instance_tag;
  const char* adb_extra_texts[2];
  const char* identity_texts[8];
  uint32_t client_platform;
  uint32_t reserved2;
  uint64_t start_time;
  const char* device_display_name;
  const char* device_guid;
  const void* adb_launch_data;
  uint64_t adb_launch_data_size;
  uint64_t adb_value;
  uint32_t adb_video_param_a;
  uint32_t adb_video_param_b;
  uint32_t adb_video_param_c;
  uint32_t adb_video_param_d;
  uint32_t adb_video_param_e;
  uint32_t media_quality[8];
  uint32_t reserved3;
  const char* wired_texts_a[8];
  const char* aoa_identity_texts[6];
  int32_t wired_block[8];
  uint8_t wired_flags[4];
  uint8_t wired_tail[16];
  uint32_t wireless_mode;
  uint32_t wireless_port;
  uint8_t wireless_flag_a;
  uint8_t wireless_flag_b;
  uint8_t wireless_flag_c;
  uint8_t reserved4;
  const char* wireless_texts[13];
  uint32_t wireless_network_type;
  uint32_t wireless_peer_platform;
  const char* wireless_peer_address;
  uint32_t wireless_peer_port;
  uint32_t reserved5;
  uint32_t wireless_connect_type;
  uint32_t wireless_relay_version;
  uint64_t reserved6;
  const char* wireless_cast_screen_code;      /* read when size >= 584 */
  const char* wireless_peer_cast_screen_code; /* read when size >= 592 */
  const char* ios_texts[5];
  uint32_t ios_usb_vendor_id;
  uint32_t ios_usb_product_id;
  int32_t ios_video_limit[2];
  uint8_t ios_flag_a;
  uint8_t ios_flag_b;
  uint8_t reserved7[6];
  uint8_t wireless_flag_e; /* read when size >= 664 */
  uint8_t reserved8[7];
  const char* wireless_phone_number; /* read when size >= 672 */
  uint64_t ios_value_c;              /* read when size >= 688 */
  uint64_t ios_value_d;              /* read when size >= 688 */
} zephcc_session_start_options_t;

typedef struct zephcc_android_wired_device_t { /* minimum 56 */
  uint32_t size;
  uint32_t reserved0;
  const char* device_text_a;
  const char* device_text_b;
  const char* device_text_c;
  const char* usb_port_text;
  int32_t usb_vendor_id;
  int32_t usb_product_id;
  uint8_t device_flag_a;
  uint8_t device_flag_b;
  uint8_t device_flag_c;
  uint8_t reserved1[5];
} zephcc_android_wired_device_t;

typedef struct zephcc_video_packet_t { /* minimum 112 */
  uint32_t size;
  uint32_t reserved0;
  const void* data;
  uint64_t length;
  uint64_t timestamp;
  uint32_t param1; /* frame width */
  uint32_t param2; /* frame height */
  uint32_t param3;
  uint32_t param4;
  uint32_t param5;
  uint32_t reserved1;
  uint64_t param6;
  uint8_t reserved2[48];
} zephcc_video_packet_t;

typedef struct zephcc_audio_packet_t { /* minimum 80 */
  uint32_t size;
  uint32_t reserved0;
  const void* data;
  uint64_t length;
  uint64_t timestamp;
  uint32_t param1;
  uint32_t param2;
  uint32_t param3;
  uint32_t param4;
  uint32_t param5;
  uint32_t reserved1;
  uint64_t param6;
  uint8_t reserved2[16];
} zephcc_audio_packet_t;

typedef struct zephcc_video_encode_config_t { /* minimum 72 */
  uint32_t size;
  uint32_t reserved0;
  uint64_t config_word;
  uint8_t reserved1[16];
  uint64_t timestamp;
  uint32_t param1;
  uint32_t param2;
  uint32_t param3;
  uint32_t param4;
  uint32_t param5;
  uint32_t reserved2;
  uint64_t param6;
} zephcc_video_encode_config_t;

typedef struct zephcc_wireless_send_p2p_message_t { /* minimum 32 */
  uint32_t size;
  uint32_t reserved;
  const char* peer_source_code;
  const char* peer_client_id;
  const char* message; /* non-empty */
} zephcc_wireless_send_p2p_message_t;

/* ---------------------------------------------------------------------------------------------
 * The 46 exported functions
 * ------------------------------------------------------------------------------------------- */

/* Library-wide */
ZEPHCC_EXPORT uint32_t zephcc_get_abi_version(void);
ZEPHCC_EXPORT const char* zephcc_get_version(void);
ZEPHCC_EXPORT const char* zephcc_result_message(uint32_t code);
ZEPHCC_EXPORT zephcc_result_e zephcc_validate_struct_size(uint32_t size, uint32_t minimum);
ZEPHCC_EXPORT zephcc_result_e zephcc_configure_relay_library(
    const zephcc_relay_library_config_t* config, int32_t* out);

/* Service family */
ZEPHCC_EXPORT zephcc_result_e zephcc_service_create(const zephcc_service_config_t* config,
                                                    zephcc_service_t** out);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_start(zephcc_service_t* service);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_stop(zephcc_service_t* service);
ZEPHCC_EXPORT void zephcc_service_release(zephcc_service_t* service);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_set_callbacks(
    zephcc_service_t* service, const zephcc_service_callbacks_t* callbacks);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_clear_callbacks(zephcc_service_t* service);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_get_last_result(zephcc_service_t* service);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_get_last_error(zephcc_service_t* service,
                                                            zephcc_error_info_t* out);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_submit_provider_result(
    zephcc_service_t* service, const zephcc_provider_result_t* result);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_set_wireless_send_outbound_provider_callbacks(
    zephcc_service_t* service, const zephcc_wireless_send_outbound_provider_callbacks_t* table);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_set_wireless_send_product_provider_callbacks(
    zephcc_service_t* service, const zephcc_wireless_send_product_provider_callbacks_t* table);

ZEPHCC_EXPORT zephcc_result_e zephcc_service_ios_airplay_start(
    zephcc_service_t* service, const zephcc_ios_airplay_service_config_t* config);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_ios_airplay_stop(zephcc_service_t* service);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_ios_airplay_restart(
    zephcc_service_t* service, const zephcc_ios_airplay_service_config_t* config);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_ios_airplay_disconnect_peer(zephcc_service_t* service,
                                                                         const char* peer);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_ios_airplay_report_decoder_unavailable(
    zephcc_service_t* service, const char* session);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_ios_airplay_get_platform_capabilities(
    zephcc_service_t* service, zephcc_ios_airplay_platform_capabilities_t* capabilities);

ZEPHCC_EXPORT zephcc_result_e zephcc_service_dlna_get_platform_capabilities(
    zephcc_service_t* service, zephcc_dlna_platform_capabilities_t* capabilities);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_dlna_start(zephcc_service_t* service,
                                                        const zephcc_dlna_service_config_t* config);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_dlna_stop(zephcc_service_t* service);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_dlna_restart(
    zephcc_service_t* service, const zephcc_dlna_service_config_t* config);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_dlna_start_session(zephcc_service_t* service,
                                                                const char* session);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_dlna_submit_player_feedback(
    zephcc_service_t* service, const zephcc_dlna_player_feedback_t* feedback);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_dlna_close_session(zephcc_service_t* service,
                                                                const char* session);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_dlna_external_policy_disconnect(
    zephcc_service_t* service, const zephcc_dlna_external_policy_disconnect_t* policy);

ZEPHCC_EXPORT zephcc_result_e zephcc_service_rtmp_get_platform_capabilities(
    zephcc_service_t* service, zephcc_rtmp_platform_capabilities_t* capabilities);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_rtmp_start(zephcc_service_t* service,
                                                        const zephcc_rtmp_service_config_t* config);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_rtmp_stop(zephcc_service_t* service);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_rtmp_restart(
    zephcc_service_t* service, const zephcc_rtmp_service_config_t* config);
ZEPHCC_EXPORT zephcc_result_e zephcc_service_rtmp_close_session(
    zephcc_service_t* service, const zephcc_rtmp_close_session_request_t* request);

/* Session family */
ZEPHCC_EXPORT zephcc_result_e zephcc_session_create(zephcc_service_t* service,
                                                    const zephcc_session_create_config_t* config,
                                                    zephcc_session_t** out);
ZEPHCC_EXPORT zephcc_result_e zephcc_session_start(zephcc_session_t* session,
                                                   const zephcc_session_start_options_t* options);
ZEPHCC_EXPORT zephcc_result_e zephcc_session_android_wired_aoa_device_connected(
    zephcc_session_t* session, const zephcc_android_wired_device_t* device);
ZEPHCC_EXPORT zephcc_result_e zephcc_session_android_wired_driver_install_finished(
    zephcc_session_t* session, const zephcc_android_wired_device_t* device, int32_t succeeded);
ZEPHCC_EXPORT zephcc_result_e zephcc_session_stop(zephcc_session_t* session);
ZEPHCC_EXPORT zephcc_result_e zephcc_session_cancel(zephcc_session_t* session);
ZEPHCC_EXPORT zephcc_result_e zephcc_session_send_raw_command(zephcc_session_t* session,
                                                              const zephcc_raw_command_t* command);
ZEPHCC_EXPORT zephcc_result_e zephcc_session_send_video_packet(zephcc_session_t* session,
                                                               const zephcc_video_packet_t* packet);
ZEPHCC_EXPORT zephcc_result_e zephcc_session_send_audio_packet(zephcc_session_t* session,
                                                               const zephcc_audio_packet_t* packet);
ZEPHCC_EXPORT zephcc_result_e zephcc_session_handle_wireless_send_p2p_message(
    zephcc_session_t* session, const zephcc_wireless_send_p2p_message_t* message);
ZEPHCC_EXPORT void zephcc_session_destroy(zephcc_session_t* session);

#ifdef __cplusplus
} /* extern "C" */
#endif
#undef ZEPHCC_ENUM

/* ---------------------------------------------------------------------------------------------
 * Binary layout pins
 * ------------------------------------------------------------------------------------------- */

#ifdef __cplusplus
#define ZEPHCC_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define ZEPHCC_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif
#define ZEPHCC_PIN_SIZE(type, bytes) ZEPHCC_STATIC_ASSERT(sizeof(type) == (bytes), #type " size")
#define ZEPHCC_PIN_OFFSET(type, field, at) \
  ZEPHCC_STATIC_ASSERT(offsetof(type, field) == (at), #type "." #field " offset")

ZEPHCC_STATIC_ASSERT(sizeof(void*) == 8, "zephcc records assume 64-bit pointers");
ZEPHCC_STATIC_ASSERT(sizeof(zephcc_result_e) == 4, "zephcc_result_e is 32-bit");

ZEPHCC_PIN_SIZE(zephcc_error_info_t, 48);
ZEPHCC_PIN_OFFSET(zephcc_error_info_t, code, 4);
ZEPHCC_PIN_OFFSET(zephcc_error_info_t, detail_code, 8);
ZEPHCC_PIN_OFFSET(zephcc_error_info_t, domain, 12);
ZEPHCC_PIN_OFFSET(zephcc_error_info_t, stage, 16);
ZEPHCC_PIN_OFFSET(zephcc_error_info_t, category, 20);
ZEPHCC_PIN_OFFSET(zephcc_error_info_t, retryable, 24);
ZEPHCC_PIN_OFFSET(zephcc_error_info_t, terminal, 25);
ZEPHCC_PIN_OFFSET(zephcc_error_info_t, aux_flag, 26);
ZEPHCC_PIN_OFFSET(zephcc_error_info_t, message, 32);
ZEPHCC_PIN_OFFSET(zephcc_error_info_t, detail, 40);

ZEPHCC_PIN_SIZE(zephcc_event_media_facts_t, 72);
ZEPHCC_PIN_OFFSET(zephcc_event_media_facts_t, data, 8);
ZEPHCC_PIN_OFFSET(zephcc_event_media_facts_t, length, 16);
ZEPHCC_PIN_OFFSET(zephcc_event_media_facts_t, config_word, 24);
ZEPHCC_PIN_OFFSET(zephcc_event_media_facts_t, timestamp, 32);
ZEPHCC_PIN_OFFSET(zephcc_event_media_facts_t, first_media, 40);
ZEPHCC_PIN_OFFSET(zephcc_event_media_facts_t, param1, 44);
ZEPHCC_PIN_OFFSET(zephcc_event_media_facts_t, param5, 60);
ZEPHCC_PIN_OFFSET(zephcc_event_media_facts_t, param6, 64);

ZEPHCC_PIN_SIZE(zephcc_raw_command_t, 56);
ZEPHCC_PIN_OFFSET(zephcc_raw_command_t, command_kind, 4);
ZEPHCC_PIN_OFFSET(zephcc_raw_command_t, data, 8);
ZEPHCC_PIN_OFFSET(zephcc_raw_command_t, length, 16);
ZEPHCC_PIN_OFFSET(zephcc_raw_command_t, target_session_id, 48);

ZEPHCC_PIN_SIZE(zephcc_command_receipt_t, 40);
ZEPHCC_PIN_OFFSET(zephcc_command_receipt_t, sequence, 8);
ZEPHCC_PIN_OFFSET(zephcc_command_receipt_t, command_kind, 16);
ZEPHCC_PIN_OFFSET(zephcc_command_receipt_t, result, 20);
ZEPHCC_PIN_OFFSET(zephcc_command_receipt_t, detail_code, 24);
ZEPHCC_PIN_OFFSET(zephcc_command_receipt_t, message, 32);

ZEPHCC_PIN_SIZE(zephcc_route_identity_facts_t, 224);
ZEPHCC_PIN_OFFSET(zephcc_route_identity_facts_t, facts_kind, 4);
ZEPHCC_PIN_OFFSET(zephcc_route_identity_facts_t, texts, 8);
ZEPHCC_PIN_SIZE(zephcc_stop_facts_t, 68);
ZEPHCC_PIN_OFFSET(zephcc_stop_facts_t, field_mask, 4);

ZEPHCC_PIN_SIZE(zephcc_ios_airplay_event_facts_t, 120);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_event_facts_t, event_kind, 8);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_event_facts_t, connection_id, 16);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_event_facts_t, name, 32);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_event_facts_t, ntp_time_local, 40);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_event_facts_t, rtp_time, 56);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_event_facts_t, sequence_number, 64);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_event_facts_t, volume, 72);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_event_facts_t, source_width, 88);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_event_facts_t, stop_reason, 104);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_event_facts_t, was_reset, 112);

ZEPHCC_PIN_SIZE(zephcc_dlna_event_facts_t, 144);
ZEPHCC_PIN_OFFSET(zephcc_dlna_event_facts_t, kind, 8);
ZEPHCC_PIN_OFFSET(zephcc_dlna_event_facts_t, reason, 28);
ZEPHCC_PIN_OFFSET(zephcc_dlna_event_facts_t, generation, 32);
ZEPHCC_PIN_OFFSET(zephcc_dlna_event_facts_t, request_id, 40);
ZEPHCC_PIN_OFFSET(zephcc_dlna_event_facts_t, attempt, 64);
ZEPHCC_PIN_OFFSET(zephcc_dlna_event_facts_t, value, 80);
ZEPHCC_PIN_OFFSET(zephcc_dlna_event_facts_t, soap_success_sent, 88);
ZEPHCC_PIN_OFFSET(zephcc_dlna_event_facts_t, text1, 96);
ZEPHCC_PIN_OFFSET(zephcc_dlna_event_facts_t, cleanup_text, 136);

ZEPHCC_PIN_SIZE(zephcc_rtmp_media_packet_t, 72);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_media_packet_t, is_audio, 4);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_media_packet_t, codec, 8);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_media_packet_t, payload_text, 16);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_media_packet_t, data, 24);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_media_packet_t, data_size, 32);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_media_packet_t, number1, 40);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_media_packet_t, last_number, 64);

ZEPHCC_PIN_SIZE(zephcc_rtmp_event_facts_t, 176);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, fact_kind, 8);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, code_state, 12);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, close_reason, 16);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, rtmp_error, 20);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, service_generation, 24);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, session_generation, 32);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, code_revision, 40);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, bound_port, 48);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, number_a, 52);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, number_b, 56);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, host_active, 60);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, ended, 63);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, schema, 64);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, application, 72);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, code_text, 80);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, peer_text, 88);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, extra_text, 96);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_event_facts_t, packet, 104);

ZEPHCC_PIN_SIZE(zephcc_event_t, 1336);
ZEPHCC_PIN_OFFSET(zephcc_event_t, type, 4);
ZEPHCC_PIN_OFFSET(zephcc_event_t, route, 8);
ZEPHCC_PIN_OFFSET(zephcc_event_t, session_key, 16);
ZEPHCC_PIN_OFFSET(zephcc_event_t, peer_key, 24);
ZEPHCC_PIN_OFFSET(zephcc_event_t, request_kind, 32);
ZEPHCC_PIN_OFFSET(zephcc_event_t, request_id, 40);
ZEPHCC_PIN_OFFSET(zephcc_event_t, request_value, 48);
ZEPHCC_PIN_OFFSET(zephcc_event_t, request_payload, 56);
ZEPHCC_PIN_OFFSET(zephcc_event_t, sequence, 64);
ZEPHCC_PIN_OFFSET(zephcc_event_t, timestamp_ms, 72);
ZEPHCC_PIN_OFFSET(zephcc_event_t, previous_state, 80);
ZEPHCC_PIN_OFFSET(zephcc_event_t, state, 84);
ZEPHCC_PIN_OFFSET(zephcc_event_t, error, 88);
ZEPHCC_PIN_OFFSET(zephcc_event_t, media, 136);
ZEPHCC_PIN_OFFSET(zephcc_event_t, command, 208);
ZEPHCC_PIN_OFFSET(zephcc_event_t, receipt, 264);
ZEPHCC_PIN_OFFSET(zephcc_event_t, route_identity, 304);
ZEPHCC_PIN_OFFSET(zephcc_event_t, route_facts_a, 528);
ZEPHCC_PIN_OFFSET(zephcc_event_t, stop_facts, 656);
ZEPHCC_PIN_OFFSET(zephcc_event_t, route_facts_b, 724);
ZEPHCC_PIN_OFFSET(zephcc_event_t, ios_airplay, 824);
ZEPHCC_PIN_OFFSET(zephcc_event_t, dlna, 944);
ZEPHCC_PIN_OFFSET(zephcc_event_t, reserved3, 1088);
ZEPHCC_PIN_OFFSET(zephcc_event_t, rtmp, 1144);
ZEPHCC_PIN_OFFSET(zephcc_event_t, route_result_text, 1328);

ZEPHCC_PIN_SIZE(zephcc_service_config_t, 24);
ZEPHCC_PIN_OFFSET(zephcc_service_config_t, context, 8);
ZEPHCC_PIN_OFFSET(zephcc_service_config_t, user_data, 16);
ZEPHCC_PIN_SIZE(zephcc_service_callbacks_t, 24);
ZEPHCC_PIN_OFFSET(zephcc_service_callbacks_t, on_event, 8);
ZEPHCC_PIN_OFFSET(zephcc_service_callbacks_t, user_data, 16);
ZEPHCC_PIN_SIZE(zephcc_relay_library_config_t, 24);
ZEPHCC_PIN_OFFSET(zephcc_relay_library_config_t, debug, 4);
ZEPHCC_PIN_OFFSET(zephcc_relay_library_config_t, app_name, 8);
ZEPHCC_PIN_OFFSET(zephcc_relay_library_config_t, log_dir, 16);
ZEPHCC_PIN_SIZE(zephcc_wireless_send_outbound_provider_callbacks_t, 48);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_outbound_provider_callbacks_t, user_data, 8);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_outbound_provider_callbacks_t, get_credentials, 16);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_outbound_provider_callbacks_t, send_mqtt, 40);
ZEPHCC_PIN_SIZE(zephcc_wireless_send_product_provider_callbacks_t, 32);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_product_provider_callbacks_t, user_data, 8);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_product_provider_callbacks_t, get_credentials, 16);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_product_provider_callbacks_t, send_mqtt, 24);
ZEPHCC_PIN_SIZE(zephcc_wireless_send_credentials_t, 48);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_credentials_t, user_name, 8);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_credentials_t, srp_verifier_base64, 40);
ZEPHCC_PIN_SIZE(zephcc_wireless_send_mqtt_send_request_t, 24);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_mqtt_send_request_t, target, 8);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_mqtt_send_request_t, payload, 16);
ZEPHCC_PIN_SIZE(zephcc_rtmp_service_config_t, 40);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_service_config_t, max_sessions, 4);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_service_config_t, close_timeout_ms, 8);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_service_config_t, mode, 16);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_service_config_t, log, 24);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_service_config_t, log_user_data, 32);
ZEPHCC_PIN_SIZE(zephcc_rtmp_close_session_request_t, 32);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_close_session_request_t, stream_key, 8);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_close_session_request_t, generation, 16);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_close_session_request_t, reason, 24);
ZEPHCC_PIN_SIZE(zephcc_rtmp_platform_capabilities_t, 16);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_platform_capabilities_t, platform, 4);
ZEPHCC_PIN_OFFSET(zephcc_rtmp_platform_capabilities_t, features, 8);
ZEPHCC_PIN_SIZE(zephcc_ios_airplay_service_config_t, 64);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_service_config_t, service_name, 8);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_service_config_t, reserved_text, 16);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_service_config_t, reserved_value, 24);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_service_config_t, max_ntp_timeouts, 28);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_service_config_t, admission_timeout_ms, 32);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_service_config_t, capability_timeout_ms, 36);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_service_config_t, engine_log_level, 40);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_service_config_t, log, 48);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_service_config_t, log_user_data, 56);
ZEPHCC_PIN_SIZE(zephcc_ios_airplay_platform_capabilities_t, 16);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_platform_capabilities_t, platform, 4);
ZEPHCC_PIN_OFFSET(zephcc_ios_airplay_platform_capabilities_t, features, 8);
ZEPHCC_PIN_SIZE(zephcc_provider_result_t, 48);
ZEPHCC_PIN_OFFSET(zephcc_provider_result_t, request_kind, 4);
ZEPHCC_PIN_OFFSET(zephcc_provider_result_t, request_id, 8);
ZEPHCC_PIN_OFFSET(zephcc_provider_result_t, result, 16);
ZEPHCC_PIN_OFFSET(zephcc_provider_result_t, detail_code, 20);
ZEPHCC_PIN_OFFSET(zephcc_provider_result_t, text, 24);
ZEPHCC_PIN_OFFSET(zephcc_provider_result_t, second_text, 32);
ZEPHCC_PIN_OFFSET(zephcc_provider_result_t, more_follows, 40);
ZEPHCC_PIN_SIZE(zephcc_dlna_service_config_t, 24);
ZEPHCC_PIN_OFFSET(zephcc_dlna_service_config_t, service_name, 8);
ZEPHCC_PIN_OFFSET(zephcc_dlna_service_config_t, admission_time_span_ms, 16);
ZEPHCC_PIN_SIZE(zephcc_dlna_platform_capabilities_t, 12);
ZEPHCC_PIN_OFFSET(zephcc_dlna_platform_capabilities_t, platform, 4);
ZEPHCC_PIN_OFFSET(zephcc_dlna_platform_capabilities_t, flags, 8);
ZEPHCC_PIN_SIZE(zephcc_dlna_player_feedback_t, 64);
ZEPHCC_PIN_OFFSET(zephcc_dlna_player_feedback_t, session_id, 8);
ZEPHCC_PIN_OFFSET(zephcc_dlna_player_feedback_t, generation, 16);
ZEPHCC_PIN_OFFSET(zephcc_dlna_player_feedback_t, kind, 24);
ZEPHCC_PIN_OFFSET(zephcc_dlna_player_feedback_t, uri, 32);
ZEPHCC_PIN_OFFSET(zephcc_dlna_player_feedback_t, duration_ms, 40);
ZEPHCC_PIN_OFFSET(zephcc_dlna_player_feedback_t, position_ms, 48);
ZEPHCC_PIN_OFFSET(zephcc_dlna_player_feedback_t, player_state, 56);
ZEPHCC_PIN_SIZE(zephcc_dlna_external_policy_disconnect_t, 40);
ZEPHCC_PIN_OFFSET(zephcc_dlna_external_policy_disconnect_t, session_id, 8);
ZEPHCC_PIN_OFFSET(zephcc_dlna_external_policy_disconnect_t, generation, 16);
ZEPHCC_PIN_OFFSET(zephcc_dlna_external_policy_disconnect_t, code, 24);
ZEPHCC_PIN_OFFSET(zephcc_dlna_external_policy_disconnect_t, suppress_notice, 28);
ZEPHCC_PIN_OFFSET(zephcc_dlna_external_policy_disconnect_t, text, 32);

ZEPHCC_PIN_SIZE(zephcc_session_create_config_t, 56);
ZEPHCC_PIN_OFFSET(zephcc_session_create_config_t, reserved, 8);
ZEPHCC_PIN_OFFSET(zephcc_session_create_config_t, device_id, 16);
ZEPHCC_PIN_OFFSET(zephcc_session_create_config_t, device_key, 24);
ZEPHCC_PIN_OFFSET(zephcc_session_create_config_t, route_type, 32);
ZEPHCC_PIN_OFFSET(zephcc_session_create_config_t, device_family, 36);
ZEPHCC_PIN_OFFSET(zephcc_session_create_config_t, profile, 40);
ZEPHCC_PIN_OFFSET(zephcc_session_create_config_t, session_key, 48);

ZEPHCC_PIN_SIZE(zephcc_session_start_options_t, 688);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_serial, 8);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_driver_installed, 16);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_has_launch_data, 17);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_tool_path, 24);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_resource_path, 32);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_work_dir, 40);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_archive_password, 48);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_instance_tag, 56);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_extra_texts, 64);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, identity_texts, 80);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, client_platform, 144);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, start_time, 152);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, device_display_name, 160);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, device_guid, 168);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_launch_data, 176);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_launch_data_size, 184);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_value, 192);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_video_param_a, 200);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, adb_video_param_e, 216);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, media_quality, 220);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wired_texts_a, 256);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, aoa_identity_texts, 320);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wired_block, 368);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wired_flags, 400);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wired_tail, 404);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_mode, 420);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_port, 424);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_flag_a, 428);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_flag_c, 430);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_texts, 432);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_network_type, 536);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_peer_platform, 540);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_peer_address, 544);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_peer_port, 552);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_connect_type, 560);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_relay_version, 564);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_cast_screen_code, 576);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_peer_cast_screen_code, 584);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, ios_texts, 592);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, ios_usb_vendor_id, 632);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, ios_usb_product_id, 636);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, ios_video_limit, 640);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, ios_flag_a, 648);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, ios_flag_b, 649);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_flag_e, 656);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, wireless_phone_number, 664);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, ios_value_c, 672);
ZEPHCC_PIN_OFFSET(zephcc_session_start_options_t, ios_value_d, 680);

ZEPHCC_PIN_SIZE(zephcc_android_wired_device_t, 56);
ZEPHCC_PIN_OFFSET(zephcc_android_wired_device_t, device_text_a, 8);
ZEPHCC_PIN_OFFSET(zephcc_android_wired_device_t, usb_port_text, 32);
ZEPHCC_PIN_OFFSET(zephcc_android_wired_device_t, usb_vendor_id, 40);
ZEPHCC_PIN_OFFSET(zephcc_android_wired_device_t, usb_product_id, 44);
ZEPHCC_PIN_OFFSET(zephcc_android_wired_device_t, device_flag_a, 48);
ZEPHCC_PIN_OFFSET(zephcc_android_wired_device_t, device_flag_c, 50);
ZEPHCC_PIN_SIZE(zephcc_video_packet_t, 112);
ZEPHCC_PIN_OFFSET(zephcc_video_packet_t, data, 8);
ZEPHCC_PIN_OFFSET(zephcc_video_packet_t, length, 16);
ZEPHCC_PIN_OFFSET(zephcc_video_packet_t, timestamp, 24);
ZEPHCC_PIN_OFFSET(zephcc_video_packet_t, param1, 32);
ZEPHCC_PIN_OFFSET(zephcc_video_packet_t, param5, 48);
ZEPHCC_PIN_OFFSET(zephcc_video_packet_t, param6, 56);
ZEPHCC_PIN_SIZE(zephcc_audio_packet_t, 80);
ZEPHCC_PIN_OFFSET(zephcc_audio_packet_t, param1, 32);
ZEPHCC_PIN_OFFSET(zephcc_audio_packet_t, param6, 56);
ZEPHCC_PIN_SIZE(zephcc_video_encode_config_t, 72);
ZEPHCC_PIN_OFFSET(zephcc_video_encode_config_t, config_word, 8);
ZEPHCC_PIN_OFFSET(zephcc_video_encode_config_t, timestamp, 32);
ZEPHCC_PIN_OFFSET(zephcc_video_encode_config_t, param1, 40);
ZEPHCC_PIN_OFFSET(zephcc_video_encode_config_t, param6, 64);
ZEPHCC_PIN_SIZE(zephcc_wireless_send_p2p_message_t, 32);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_p2p_message_t, peer_source_code, 8);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_p2p_message_t, peer_client_id, 16);
ZEPHCC_PIN_OFFSET(zephcc_wireless_send_p2p_message_t, message, 24);

#undef ZEPHCC_PIN_SIZE
#undef ZEPHCC_PIN_OFFSET
#undef ZEPHCC_STATIC_ASSERT

#endif /* ZEPHCC_ZEPHCC_H */
