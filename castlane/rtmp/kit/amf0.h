#ifndef CASTLANE_RTMP_KIT_AMF0_H
#define CASTLANE_RTMP_KIT_AMF0_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zephcastlane::kit {

struct Amf0Property;

// One AMF0 value as RTMP commands carry them. Objects and ECMA arrays keep their
// properties in wire order.
struct Amf0Value {
  enum class Type { kNumber, kBoolean, kString, kObject, kNull, kUndefined, kEcmaArray, kStrictArray, kDate };
  Type type = Type::kNull;
  double number = 0;
  bool boolean = false;
  std::string text;
  std::vector<Amf0Property> properties;  // object, ECMA array
  std::vector<Amf0Value> items;                               // strict array

  static Amf0Value Number(double value);
  static Amf0Value Boolean(bool value);
  static Amf0Value String(std::string value);
  static Amf0Value Null();
  static Amf0Value Undefined();
  static Amf0Value Object(std::vector<Amf0Property> properties);

  // The property of an object or ECMA array, or null when absent.
  const Amf0Value* find(const std::string& key) const;
};

struct Amf0Property {
  std::string key;
  Amf0Value value;
};

// Nesting deeper than this is refused, so a peer cannot exhaust the stack.
inline constexpr int kAmf0MaxDepth = 16;

// Decodes every value in `data`; nullopt when a value is malformed, truncated, of an
// unknown type or nested too deeply.
std::optional<std::vector<Amf0Value>> DecodeAmf0(const uint8_t* data, size_t size);
void EncodeAmf0(const Amf0Value& value, std::vector<uint8_t>& out);

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_AMF0_H
