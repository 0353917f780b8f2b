#ifndef CASTLANE_TESTING_RECORDED_EVENT_H
#define CASTLANE_TESTING_RECORDED_EVENT_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "zephcc/zephcc.h"

namespace zephcc::testing {

inline std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// An event as a host received it: the record itself, whose text and data pointers dangle once
// the host call returns, and copies of every text and byte range it points at, taken during the
// call.
struct RecordedEvent {
  zephcc_event_t raw{};
  std::string session_key;
  std::string peer_key;
  std::string payload;
  std::string message;
  std::string detail;
  bool session_key_null = true;
  bool peer_key_null = true;
  bool detail_null = true;
  std::vector<std::uint8_t> media_data;
  std::array<std::string, 8> identity_texts;
  std::string airplay_connection_id;
  std::string airplay_model;
  std::string airplay_name;
  std::string rtmp_code_text;
  std::string rtmp_peer_text;
  std::string rtmp_extra_text;
  std::string rtmp_schema;
  std::string rtmp_application;
  std::string rtmp_payload_text;
  std::vector<std::uint8_t> rtmp_data;

  static RecordedEvent From(const zephcc_event_t& event) {
    RecordedEvent recorded;
    recorded.raw = event;
    recorded.session_key = Text(event.session_key);
    recorded.peer_key = Text(event.peer_key);
    recorded.session_key_null = event.session_key == nullptr;
    recorded.peer_key_null = event.peer_key == nullptr;
    recorded.payload = Text(event.request_payload);
    recorded.message = Text(event.error.message);
    recorded.detail = Text(event.error.detail);
    recorded.detail_null = event.error.detail == nullptr;
    recorded.media_data = Bytes(event.media.data, event.media.length);
    for (std::size_t i = 0; i < recorded.identity_texts.size(); ++i) {
      recorded.identity_texts[i] = Text(event.route_identity.texts[i]);
    }
    recorded.airplay_connection_id = Text(event.ios_airplay.connection_id);
    recorded.airplay_model = Text(event.ios_airplay.model);
    recorded.airplay_name = Text(event.ios_airplay.name);
    recorded.rtmp_code_text = Text(event.rtmp.code_text);
    recorded.rtmp_peer_text = Text(event.rtmp.peer_text);
    recorded.rtmp_extra_text = Text(event.rtmp.extra_text);
    recorded.rtmp_schema = Text(event.rtmp.schema);
    recorded.rtmp_application = Text(event.rtmp.application);
    recorded.rtmp_payload_text = Text(event.rtmp.packet.payload_text);
    recorded.rtmp_data = Bytes(event.rtmp.packet.data, event.rtmp.packet.data_size);
    return recorded;
  }

 private:
  static std::vector<std::uint8_t> Bytes(const void* data, std::uint64_t length) {
    if (data == nullptr) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(bytes, bytes + length);
  }
};

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTING_RECORDED_EVENT_H
