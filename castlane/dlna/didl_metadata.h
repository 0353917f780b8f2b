#ifndef CASTLANE_DLNA_DIDL_METADATA_H
#define CASTLANE_DLNA_DIDL_METADATA_H

#include <cstdint>
#include <string>

namespace zephcastlane::dlna {

// What the host shows of new media, picked out of the sender's DIDL-Lite text. Values stay in
// the bytes the sender sent.
struct DidlMetadata {
  std::string title;
  std::string artist;
  std::string albumArtUri;
};

// A Seek target in hours:minutes:seconds[.fraction] as milliseconds; 0 when malformed. A field
// that is not wholly a 32-bit number counts as 0.
std::int64_t ParseTimePosition(const std::string& text);

// Plain substring search, line by line, as senders write their metadata on single lines; no
// XML parsing, so attributes on the tags make an element invisible.
DidlMetadata ParseDidlMetadata(const std::string& text);

std::string ExtractTagValue(const std::string& text, const std::string& openTag,
                            const std::string& closeTag);
std::string DecodeXmlEntities(std::string text);
std::string ReplaceAll(std::string text, const std::string& pattern, const std::string& replacement);

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_DLNA_DIDL_METADATA_H
