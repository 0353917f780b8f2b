#ifndef CASTLANE_CORE_START_OPTIONS_READER_H
#define CASTLANE_CORE_START_OPTIONS_READER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "zephcc/zephcc.h"

namespace zephcc::core {

// Reads the fields of a host's start options record that its size covers. The host may pass a
// shorter record than the header declares, so a field past `size` is never touched: texts read
// as empty, numbers and flags as 0.
class StartOptionsReader {
 public:
  explicit StartOptionsReader(const zephcc_session_start_options_t& options) : options_(options) {}

  std::uint32_t Size() const { return options_.size; }

  template <typename Field>
  bool Covers(const Field& field) const {
    const auto offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&field) -
                                                 reinterpret_cast<const char*>(&options_));
    return offset + sizeof(Field) <= options_.size;
  }

  std::string Text(const char* const& field) const {
    return Covers(field) && field != nullptr ? std::string(field) : std::string();
  }

  template <typename Number>
  Number Value(const Number& field) const {
    return Covers(field) ? field : Number{};
  }

  bool Flag(const std::uint8_t& field) const { return Covers(field) && field != 0; }

 private:
  const zephcc_session_start_options_t& options_;
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_START_OPTIONS_READER_H
