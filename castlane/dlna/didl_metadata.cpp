#include "dlna/didl_metadata.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace zephcastlane::dlna {
namespace {

// strtol's rules (leading blanks, one sign), the whole field consumed, within 32 bits.
std::int64_t FieldValue(const std::string& field) {
  if (field.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(field.c_str(), &end, 10);
  if (end == field.c_str() || *end != '\0' || errno == ERANGE) return 0;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return 0;
  }
  return value;
}

}  // namespace

std::int64_t ParseTimePosition(const std::string& text) {
  const auto first = text.find(':');
  if (first == std::string::npos) return 0;
  const auto second = text.find(':', first + 1);
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos) return 0;
  std::string seconds = text.substr(second + 1);
  if (const auto point = seconds.find('.'); point != std::string::npos) seconds.resize(point);
  // Formed in 64 bits, then wrapped to 32 the way the seconds count is defined to wrap.
  const std::int64_t sum = FieldValue(text.substr(0, first)) * 3600 +
                           FieldValue(text.substr(first + 1, second - first - 1)) * 60 +
                           FieldValue(seconds);
  const auto wrapped = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
  return static_cast<std::int64_t>(wrapped) * 1000;
}

std::string ExtractTagValue(const std::string& text, const std::string& openTag,
                            const std::string& closeTag) {
  std::size_t line_start = 0;
  for (;;) {
    const std::size_t newline = text.find('\n', line_start);
    const std::size_t line_end = newline == std::string::npos ? text.size() : newline;
    const std::size_t open = text.find(openTag, line_start);
    if (open != std::string::npos && open < line_end) {
      const std::size_t value_start = open + openTag.size();
      const std::size_t close = text.rfind(closeTag, line_end);
      if (close != std::string::npos && close >= value_start) {
        return text.substr(value_start, close - value_start);
      }
    }
    if (newline == std::string::npos) return {};
    line_start = line_end + 1;
  }
}

std::string ReplaceAll(std::string text, const std::string& pattern,
                       const std::string& replacement) {
  if (pattern.empty()) return text;
  std::size_t at = text.find(pattern);
  while (at != std::string::npos) {
    text.replace(at, pattern.size(), replacement);
    at = text.find(pattern, at + replacement.size());
  }
  return text;
}

std::string DecodeXmlEntities(std::string text) {
  text = ReplaceAll(std::move(text), "&lt;", "<");
  text = ReplaceAll(std::move(text), "&gt;", ">");
  text = ReplaceAll(std::move(text), "&quot;", "\"");
  text = ReplaceAll(std::move(text), "&#39;", "'");
  return ReplaceAll(std::move(text), "&amp;", "&");
}

DidlMetadata ParseDidlMetadata(const std::string& text) {
  DidlMetadata metadata;
  metadata.artist = DecodeXmlEntities(ExtractTagValue(text, "<upnp:artist>", "</upnp:artist>"));
  metadata.albumArtUri = ExtractTagValue(text, "<upnp:albumArtURI>", "</upnp:albumArtURI>");
  std::string title = ExtractTagValue(text, "<dc:title>", "</dc:title>");
  if (title.find("<![CDATA[") != std::string::npos && title.find("]]>") != std::string::npos) {
    title = ReplaceAll(std::move(title), "<![CDATA[", "");
    title = ReplaceAll(std::move(title), "]]>", "");
  }
  metadata.title = DecodeXmlEntities(std::move(title));
  return metadata;
}

}  // namespace zephcastlane::dlna
