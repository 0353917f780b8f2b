#ifndef ZEPH_NETWORK_MODEL_UPDATE_BASE_H
#define ZEPH_NETWORK_MODEL_UPDATE_BASE_H

#include <list>
#include <string>

#include "network/update_change.h"
#include "network/update_file_info.h"

// Base of the update models. For now it reads update configurations.
class CModelUpdateBase {
 public:
  // Reads an update configuration (UTF-8 XML with the root "config"): the version, the
  // updater and file entries (appended to `files`) and the change log (appended to
  // `changes`, at most 10 entries). False, with the outputs untouched, when the text is
  // not XML or has no "config" root.
  static bool getUpdateFileListFromUpdateConfig(const std::string& config, std::string& version,
                                                std::list<CUpdateFileInfo>& files,
                                                std::list<CUpdateChange>& changes);
};

#endif  // ZEPH_NETWORK_MODEL_UPDATE_BASE_H
