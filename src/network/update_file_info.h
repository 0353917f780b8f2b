#ifndef ZEPH_NETWORK_UPDATE_FILE_INFO_H
#define ZEPH_NETWORK_UPDATE_FILE_INFO_H

#include <cstdint>
#include <string>

// One file of an update configuration.
struct CUpdateFileInfo {
  std::string url;
  std::string md5;   // hexadecimal, compared without regard to letter case
  std::string name;  // relative to the application folder
  std::string path;  // install target, set when the files are downloaded
  std::string tmp;   // download location, set when the files are downloaded
  std::int64_t size = 0;
};

#endif  // ZEPH_NETWORK_UPDATE_FILE_INFO_H
