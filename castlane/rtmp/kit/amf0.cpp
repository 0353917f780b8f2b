#include "rtmp/kit/amf0.h"

#include <cstring>

namespace zephcastlane::kit {
namespace {

enum Marker : uint8_t {
  kNumber = 0x00,
  kBoolean = 0x01,
  kString = 0x02,
  kObject = 0x03,
  kNull = 0x05,
  kUndefined = 0x06,
  kEcmaArray = 0x08,
  kObjectEnd = 0x09,
  kStrictArray = 0x0A,
  kDate = 0x0B,
  kLongString = 0x0C,
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool done() const { return pos_ >= size_; }
  size_t left() const { return size_ - pos_; }
  bool byte(uint8_t& out) {
    if (left() < 1) return false;
    out = data_[pos_++];
    return true;
  }
  bool be(size_t width, uint64_t& out) {
    if (left() < width) return false;
    out = 0;
    for (size_t i = 0; i < width; ++i) out = (out << 8) | data_[pos_++];
    return true;
  }
  bool text(size_t length, std::string& out) {
    if (left() < length) return false;
    out.assign(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return true;
  }
  bool peekObjectEnd() const {
    return left() >= 3 && data_[pos_] == 0 && data_[pos_ + 1] == 0 && data_[pos_ + 2] == kObjectEnd;
  }
  void skip(size_t n) { pos_ += n; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

bool ReadValue(Reader& in, Amf0Value& out, int depth);

bool ReadProperties(Reader& in, Amf0Value& out, int depth) {
  for (;;) {
    if (in.peekObjectEnd()) {
      in.skip(3);
      return true;
    }
    uint64_t keyLength = 0;
    std::string key;
    if (!in.be(2, keyLength) || !in.text(keyLength, key)) return false;
    Amf0Value value;
    if (!ReadValue(in, value, depth + 1)) return false;
    out.properties.push_back(Amf0Property{std::move(key), std::move(value)});
  }
}

bool ReadValue(Reader& in, Amf0Value& out, int depth) {
  if (depth > kAmf0MaxDepth) return false;
  uint8_t marker = 0;
  if (!in.byte(marker)) return false;
  uint64_t raw = 0;
  switch (marker) {
    case kNumber: {
      if (!in.be(8, raw)) return false;
      out.type = Amf0Value::Type::kNumber;
      std::memcpy(&out.number, &raw, sizeof(raw));
      return true;
    }
    case kBoolean: {
      uint8_t flag = 0;
      if (!in.byte(flag)) return false;
      out.type = Amf0Value::Type::kBoolean;
      out.boolean = flag != 0;
      return true;
    }
    case kString:
    case kLongString: {
      if (!in.be(marker == kString ? 2 : 4, raw) || !in.text(raw, out.text)) return false;
      out.type = Amf0Value::Type::kString;
      return true;
    }
    case kObject:
      out.type = Amf0Value::Type::kObject;
      return ReadProperties(in, out, depth);
    case kEcmaArray:
      // The count is advisory; the properties end with the object-end marker.
      if (!in.be(4, raw)) return false;
      out.type = Amf0Value::Type::kEcmaArray;
      return ReadProperties(in, out, depth);
    case kStrictArray: {
      if (!in.be(4, raw)) return false;
      if (raw > in.left()) return false;  // every item takes at least one byte
      out.type = Amf0Value::Type::kStrictArray;
      for (uint64_t i = 0; i < raw; ++i) {
        Amf0Value item;
        if (!ReadValue(in, item, depth + 1)) return false;
        out.items.push_back(std::move(item));
      }
      return true;
    }
    case kDate: {
      uint64_t zone = 0;
      if (!in.be(8, raw) || !in.be(2, zone)) return false;
      out.type = Amf0Value::Type::kDate;
      std::memcpy(&out.number, &raw, sizeof(raw));
      return true;
    }
    case kNull:
      out.type = Amf0Value::Type::kNull;
      return true;
    case kUndefined:
      out.type = Amf0Value::Type::kUndefined;
      return true;
    default:
      return false;
  }
}

void PutBe(std::vector<uint8_t>& out, uint64_t value, int width) {
  for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutKey(std::vector<uint8_t>& out, const std::string& key) {
  PutBe(out, key.size(), 2);
  out.insert(out.end(), key.begin(), key.end());
}

}  // namespace

Amf0Value Amf0Value::Number(double value) {
  Amf0Value v;
  v.type = Type::kNumber;
  v.number = value;
  return v;
}

Amf0Value Amf0Value::Boolean(bool value) {
  Amf0Value v;
  v.type = Type::kBoolean;
  v.boolean = value;
  return v;
}

Amf0Value Amf0Value::String(std::string value) {
  Amf0Value v;
  v.type = Type::kString;
  v.text = std::move(value);
  return v;
}

Amf0Value Amf0Value::Null() { return Amf0Value(); }

Amf0Value Amf0Value::Undefined() {
  Amf0Value v;
  v.type = Type::kUndefined;
  return v;
}

Amf0Value Amf0Value::Object(std::vector<Amf0Property> properties) {
  Amf0Value v;
  v.type = Type::kObject;
  v.properties = std::move(properties);
  return v;
}

const Amf0Value* Amf0Value::find(const std::string& key) const {
  for (const auto& [name, value] : properties) {
    if (name == key) return &value;
  }
  return nullptr;
}

std::optional<std::vector<Amf0Value>> DecodeAmf0(const uint8_t* data, size_t size) {
  Reader in(data, size);
  std::vector<Amf0Value> values;
  while (!in.done()) {
    Amf0Value value;
    if (!ReadValue(in, value, 0)) return std::nullopt;
    values.push_back(std::move(value));
  }
  return values;
}

void EncodeAmf0(const Amf0Value& value, std::vector<uint8_t>& out) {
  switch (value.type) {
    case Amf0Value::Type::kNumber:
    case Amf0Value::Type::kDate: {
      uint64_t raw = 0;
      std::memcpy(&raw, &value.number, sizeof(raw));
      out.push_back(value.type == Amf0Value::Type::kNumber ? kNumber : kDate);
      PutBe(out, raw, 8);
      if (value.type == Amf0Value::Type::kDate) PutBe(out, 0, 2);
      return;
    }
    case Amf0Value::Type::kBoolean:
      out.push_back(kBoolean);
      out.push_back(value.boolean ? 1 : 0);
      return;
    case Amf0Value::Type::kString:
      if (value.text.size() > 0xFFFF) {
        out.push_back(kLongString);
        PutBe(out, value.text.size(), 4);
      } else {
        out.push_back(kString);
        PutBe(out, value.text.size(), 2);
      }
      out.insert(out.end(), value.text.begin(), value.text.end());
      return;
    case Amf0Value::Type::kObject:
    case Amf0Value::Type::kEcmaArray:
      if (value.type == Amf0Value::Type::kObject) {
        out.push_back(kObject);
      } else {
        out.push_back(kEcmaArray);
        PutBe(out, value.properties.size(), 4);
      }
      for (const auto& [key, item] : value.properties) {
        PutKey(out, key);
        EncodeAmf0(item, out);
      }
      PutBe(out, 0, 2);
      out.push_back(kObjectEnd);
      return;
    case Amf0Value::Type::kStrictArray:
      out.push_back(kStrictArray);
      PutBe(out, value.items.size(), 4);
      for (const auto& item : value.items) EncodeAmf0(item, out);
      return;
    case Amf0Value::Type::kNull:
      out.push_back(kNull);
      return;
    case Amf0Value::Type::kUndefined:
      out.push_back(kUndefined);
      return;
  }
}

}  // namespace zephcastlane::kit
