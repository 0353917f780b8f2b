#include "capture/OpenOptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "base/export_guard.h"

namespace vidora::capture {
namespace {

constexpr char kPartSeparator = ';';

const std::array<SCOption, 10>& Table() {
  static const std::array<SCOption, 10> table{{
      {"vcodec", SC_OPTION_VALUE, {}},
      {"pixel_format", SC_OPTION_VALUE, {}},
      {"open_timeout", SC_OPTION_VALUE, {}},
      {"fflags", SC_OPTION_VALUE, {}},
      {"low_delay", SC_OPTION_FLAG, {}},
      {"thread_count", SC_OPTION_VALUE, {}},
      {"rtsp_transport", SC_OPTION_VALUE, {}},
      {"extension_picky", SC_OPTION_VALUE, {}},
      {"force_seek", SC_OPTION_FLAG, {}},
      {"", SC_OPTION_END, {}},
  }};
  return table;
}

bool AllDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const SCOption* LibraryOptionTable() { return Table().data(); }

std::vector<std::string> SplitNonEmpty(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    bool blank = std::all_of(part.begin(), part.end(),
                             [](unsigned char c) { return std::isspace(c) != 0; });
    if (!blank) parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

int ConvertOptions(const std::vector<std::string>& parts, const SCOption* table, SCOption* out) {
  if (!table) return 0;
  int tableSize = 0;
  while (table[tableSize].type != SC_OPTION_END) ++tableSize;

  int count = 0;
  for (std::string part : parts) {
    std::replace(part.begin(), part.end(), '\t', ' ');
    std::vector<std::string> tokens = SplitNonEmpty(part, ' ');
    if (tokens.empty()) continue;
    const SCOption* entry = FindOption(table, tableSize, tokens[0]);
    if (!entry) continue;
    if (entry->type == SC_OPTION_VALUE) {
      if (tokens.size() < 2) continue;
      if (out) {
        SCOption& option = out[count];
        option.name = entry->name;
        option.type = SC_OPTION_VALUE;
        std::memset(option.value, 0, sizeof option.value);
        std::strncpy(option.value, tokens[1].c_str(), sizeof option.value - 1);
      }
      ++count;
    } else if (entry->type == SC_OPTION_FLAG) {
      if (out) {
        SCOption& option = out[count];
        option.name = entry->name;
        option.type = SC_OPTION_FLAG;
        std::memset(option.value, 0, sizeof option.value);
      }
      ++count;
    }
  }
  return count;
}

const SCOption* FindOption(const SCOption* table, int count, const std::string& name) {
  for (int i = 0; i < count; ++i)
    if (table[i].name && name == table[i].name) return &table[i];
  return nullptr;
}

int SplitDeviceName(const std::string& text, std::string& name) {
  size_t space = text.rfind(' ');
  if (space == std::string::npos) {
    name = text;
    return -1;
  }
  std::string number = text.substr(space + 1);
  if (!AllDigits(number)) {
    name = text;
    return -1;
  }
  long value = 0;
  for (char c : number) {
    value = value * 10 + (c - '0');
    if (value > 0x7fffffff) {
      name = text;
      return -1;
    }
  }
  name = text.substr(0, space);
  return static_cast<int>(value);
}

int CheckIndex(const std::string& text) {
  if (text.empty() || !AllDigits(text) || text.size() > 9) return -1;
  return std::stoi(text);
}

}  // namespace vidora::capture

int32_t GetOptions(const char* text, SCOption* table, SCOption* out) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    using namespace vidora::capture;
    const SCOption* effectiveTable = table ? table : LibraryOptionTable();
    std::vector<std::string> parts = SplitNonEmpty(text ? text : "", kPartSeparator);
    return ConvertOptions(parts, effectiveTable, out);
  });
}

int32_t GetCameraCount(void) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    return 0;
  });
}
const char* GetCameraName(void) {
  return vidora::base::GuardExport<const char*>(nullptr, [&]() -> const char* {
    return nullptr;
  });
}
void GetCameraInfomation(void) {
  vidora::base::GuardExport([&] {
    
  });
}
