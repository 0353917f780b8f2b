#include "base/XDirectory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "base/fs.h"

namespace {

struct DirectoryCloser {
  void operator()(DIR* directory) const { closedir(directory); }
};

}  // namespace

bool XDirectory::Exists(const XPath& path) {
  return IsDirectoryPath(path);
}

bool XDirectory::Create(const XPath& path) {
  XPath prefix("/");
  for (const XString& segment : path.FullName().Split("/", true)) {
    prefix = prefix.Combine(segment);
    if (Exists(prefix)) continue;
    if (!CreateDirectoryInternal(prefix)) return false;
  }
  return true;
}

XStringList XDirectory::GetDirectoryies(const XPath& directory, bool recursive) {
  XStringList directories;
  const std::unique_ptr<DIR, DirectoryCloser> listing(
      opendir(directory.FullName().ToCString()));
  if (!listing) return directories;
  while (const dirent* entry = readdir(listing.get())) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    const XPath child = directory.Combine(entry->d_name);
    struct stat status {};
    // lstat: a link to a directory above would make the recursive listing endless.
    if (lstat(child.FullName().ToCString(), &status) != 0 || !S_ISDIR(status.st_mode)) continue;
    directories.Append(child.FullName());
    if (recursive) {
      for (const XString& nested : GetDirectoryies(child, true)) directories.Append(nested);
    }
  }
  return directories;
}
