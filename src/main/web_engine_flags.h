#ifndef ZEPH_MAIN_WEB_ENGINE_FLAGS_H
#define ZEPH_MAIN_WEB_ENGINE_FLAGS_H

#include <string>

// The web engine's Chromium switches: the user's own value is kept; running as root, Chromium
// refuses to start its sandbox, so "--no-sandbox" is added (the caller warns). Empty when
// nothing is to be set.
std::string webEngineChromiumFlags(const char* userValue, bool runningAsRoot);

#endif  // ZEPH_MAIN_WEB_ENGINE_FLAGS_H
