// Ownership of libplist nodes.
#ifndef CASTLANE_AIRPLAY_CORE_PLIST_PTR_H
#define CASTLANE_AIRPLAY_CORE_PLIST_PTR_H

#include <plist/plist.h>

#include "airplay/core/plist_guard.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace zephcastlane::airplay_core {

struct PlistDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistDeleter>;

// Parses a peer's binary plist; nothing when it is not one or fails the shape check.
inline PlistPtr PlistFromBinary(const std::vector<std::uint8_t>& bytes) {
  plist_t node = nullptr;
  if (bytes.size() <= UINT32_MAX && BinaryPlistShapeIsSafe(bytes))
    plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &node);
  return PlistPtr(node);
}

inline std::vector<std::uint8_t> PlistToBinary(plist_t node) {
  char* data = nullptr;
  uint32_t length = 0;
  plist_to_bin(node, &data, &length);
  std::vector<std::uint8_t> out(data, data + (data ? length : 0));
  plist_to_bin_free(data);
  return out;
}

inline std::string PlistToXml(plist_t node) {
  char* data = nullptr;
  uint32_t length = 0;
  plist_to_xml(node, &data, &length);
  std::string out(data ? data : "", data ? length : 0);
  plist_to_xml_free(data);
  return out;
}

// Typed look-ups in a dictionary; nullopt when the key is missing or of another type.
inline plist_t PlistGet(plist_t dict, const char* key, plist_type type) {
  if (!dict || plist_get_node_type(dict) != PLIST_DICT) return nullptr;
  plist_t node = plist_dict_get_item(dict, key);
  return node && plist_get_node_type(node) == type ? node : nullptr;
}

inline std::optional<std::string> PlistGetString(plist_t dict, const char* key) {
  plist_t node = PlistGet(dict, key, PLIST_STRING);
  if (!node) return std::nullopt;
  uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  return std::string(text ? text : "", text ? length : 0);
}

inline std::optional<std::vector<std::uint8_t>> PlistGetData(plist_t dict, const char* key) {
  plist_t node = PlistGet(dict, key, PLIST_DATA);
  if (!node) return std::nullopt;
  uint64_t length = 0;
  const char* data = plist_get_data_ptr(node, &length);
  return std::vector<std::uint8_t>(data, data + (data ? length : 0));
}

inline std::optional<std::uint64_t> PlistGetUint(plist_t dict, const char* key) {
  plist_t node = PlistGet(dict, key, PLIST_UINT);
  if (!node) return std::nullopt;
  uint64_t value = 0;
  plist_get_uint_val(node, &value);
  return value;
}

inline std::optional<bool> PlistGetBool(plist_t dict, const char* key) {
  plist_t node = PlistGet(dict, key, PLIST_BOOLEAN);
  if (!node) return std::nullopt;
  uint8_t value = 0;
  plist_get_bool_val(node, &value);
  return value != 0;
}

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_PLIST_PTR_H
