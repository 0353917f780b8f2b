#ifndef VIDORA_CAPTURE_OPENOPTIONS_H
#define VIDORA_CAPTURE_OPENOPTIONS_H

// The open options the library recognises, their parsing from the host's options text,
// and the capture-device name helpers.

#include <string>
#include <vector>

#include "vidora/stream_capture_engine.h"

namespace vidora::capture {

// The library's option table, ended by an entry of type SC_OPTION_END.
const SCOption* LibraryOptionTable();

int ConvertOptions(const std::vector<std::string>& parts, const SCOption* table, SCOption* out);
const SCOption* FindOption(const SCOption* table, int count, const std::string& name);
int SplitDeviceName(const std::string& text, std::string& name);
int CheckIndex(const std::string& text);

// Splits at any of the separator characters and drops blank parts.
std::vector<std::string> SplitNonEmpty(const std::string& text, char separator);

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_OPENOPTIONS_H
