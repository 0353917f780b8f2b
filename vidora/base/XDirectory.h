#ifndef VIDORA_BASE_XDIRECTORY_H
#define VIDORA_BASE_XDIRECTORY_H

#include "base/XPath.h"
#include "base/XStringList.h"

// Directory tests, creation and listing.
class XDirectory {
 public:
  static bool Exists(const XPath& path);
  // Creates every missing directory of the path (0777 less the mask); true also when nothing
  // had to be made, false at the first failure.
  static bool Create(const XPath& path);
  // Subdirectories of directory; with recursive each one's own list follows it at once
  // (depth-first pre-order).
  static XStringList GetDirectoryies(const XPath& directory, bool recursive);
};

#endif  // VIDORA_BASE_XDIRECTORY_H
