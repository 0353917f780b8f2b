#include "base/fs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/XPath.h"
#include "base/XStringList.h"

namespace {
constexpr int kCurrentDirectoryBufferSize = 4096;
constexpr mode_t kDirectoryPermissions = 0777;
}  // namespace

XString XGetCurrentDirectory() {
  char buffer[kCurrentDirectoryBufferSize];
  if (!getcwd(buffer, sizeof buffer)) return "/";
  return XString(buffer).Replace("\\", "/");
}

XString XFormatPath(const XString& path) {
  return path.Replace("\\", "/").Replace("//", "/");
}

XString XConvertToAbsolutePath(const XString& path, const XString& base) {
  const XString formatted = XFormatPath(path);
  const XString from = base.Empty() ? XGetCurrentDirectory() : base;
  XStringList segments = from.Split("/", true);
  for (const XString& segment : formatted.Split("/", true)) {
    if (segment == "." || segment.Empty()) continue;
    if (segment == "..") {
      if (segments.Count() > 0) segments.RemoveAt(segments.Count() - 1, 1);
      continue;
    }
    segments.Append(segment);
  }
  return XString("/") + segments.Join("/");
}

FILE* fs_wfopen(const XPath& path, const char* mode) {
  return std::fopen(path.FullName().ToCString(), mode);
}

long long fs_ftelli64(FILE* file) {
  return ftello(file);
}

int fs_fseeki64(FILE* file, long long offset, int whence) {
  return fseeko(file, static_cast<off_t>(offset), whence);
}

long long fs_fgetsize(FILE* file) {
  const long long position = fs_ftelli64(file);
  if (fs_fseeki64(file, 0, SEEK_END) != 0) return -1;
  const long long size = fs_ftelli64(file);
  const int saved_errno = errno;
  if (fs_fseeki64(file, position, SEEK_SET) != 0 && size < 0) errno = saved_errno;
  return size;
}

long long fs_filesize(const XPath& path) {
  FILE* file = fs_wfopen(path, "rb");
  if (!file) return -1;
  const long long size = fs_fgetsize(file);
  std::fclose(file);
  return size;
}

bool CreateDirectoryInternal(const XPath& path) {
  return mkdir(path.FullName().ToCString(), kDirectoryPermissions) == 0;
}

bool IsDirectoryPath(const XPath& path) {
  struct stat status {};
  return stat(path.FullName().ToCString(), &status) == 0 && S_ISDIR(status.st_mode);
}
