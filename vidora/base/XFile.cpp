#include "base/XFile.h"

#include <dirent.h>

#include <cstring>
#include <memory>

#include "base/XDirectory.h"
#include "base/fs.h"

namespace {

struct DirectoryCloser {
  void operator()(DIR* directory) const { closedir(directory); }
};

bool IsDotEntry(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// The parent directory of path exists or could be made.
bool EnsureParent(const XPath& path) {
  const XPath parent = path.Directory(true);
  return XDirectory::Exists(parent) || XDirectory::Create(parent);
}

}  // namespace

XFile::XFile(const XPath& path, int mode, bool truncate) : mode_(mode) {
  const char* open_mode = nullptr;
  if (mode & kRead) open_mode = "rb";
  if (mode & kWrite) {
    if (!EnsureParent(path)) return;
    if (!Exists(path)) {
      if (FILE* created = fs_wfopen(path, "wb")) std::fclose(created);
    }
    open_mode = truncate ? "wb+" : "r+b";
  }
  if (!open_mode) return;
  file_ = fs_wfopen(path, open_mode);
  if (file_) size_ = fs_fgetsize(file_);
}

XFile::~XFile() {
  Close();
}

int XFile::Read(void* buffer, int length) {
  if (!file_ || length <= 0) return 0;
  const size_t read = std::fread(buffer, 1, static_cast<size_t>(length), file_);
  position_ = fs_ftelli64(file_);
  return static_cast<int>(read);
}

int XFile::Write(const void* data, int length) {
  if (!file_ || length <= 0) return 0;
  const size_t written = std::fwrite(data, 1, static_cast<size_t>(length), file_);
  size_ = fs_fgetsize(file_);
  position_ = fs_ftelli64(file_);
  return static_cast<int>(written);
}

bool XFile::Seek(long long offset, int from) {
  if (!file_) return false;
  int whence = SEEK_SET;
  if (from == kCurrent) whence = SEEK_CUR;
  if (from == kEnd) whence = SEEK_END;
  if (fs_fseeki64(file_, offset, whence) != 0) return false;
  position_ = fs_ftelli64(file_);
  return true;
}

int XFile::Close() {
  if (!file_) return 0;
  const int result = std::fclose(file_);
  file_ = nullptr;
  return result;
}

bool XFile::Exists(const XPath& path) {
  if (IsDirectoryPath(path)) return false;
  FILE* file = fs_wfopen(path, "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

long long XFile::FileSize(const XPath& path) {
  if (IsDirectoryPath(path)) return -1;
  const long long size = fs_filesize(path);
  return size < 0 ? 0 : size;
}

XByteArray XFile::ReadAllBytes(const XPath& path) {
  XByteArray bytes;
  // A directory opens for reading here but has no bytes, and the size its stream reports
  // can be as large as 2^63 - 1, which no buffer can hold.
  if (IsDirectoryPath(path)) return bytes;
  XFile file(path, kRead, false);
  if (!file.Vaild() || file.Size() <= 0) return bytes;
  bytes.Reserve(file.Size(), false);
  // A short read keeps what was read.
  while (bytes.Count() < file.Size()) {
    unsigned char chunk[64 * 1024];
    const long long wanted = std::min<long long>(sizeof chunk, file.Size() - bytes.Count());
    const int read = file.Read(chunk, static_cast<int>(wanted));
    if (read <= 0) break;
    bytes.Append(chunk, read);
  }
  return bytes;
}

bool XFile::WriteAllBytes(const XPath& path, const XByteArray& data) {
  return WriteWhole(path, data.Data(), data.Count());
}

bool XFile::WriteAllBytes(const XPath& path, const XString& text) {
  return WriteWhole(path, text.ToCString(), text.Size());
}

bool XFile::WriteWhole(const XPath& path, const void* data, long long length) {
  if (!XDirectory::Exists(path) && !EnsureParent(path)) return false;
  FILE* file = fs_wfopen(path, "wb+");
  if (!file) return false;
  const size_t written =
      length > 0 ? std::fwrite(data, 1, static_cast<size_t>(length), file) : 0;
  const bool closed = std::fclose(file) == 0;
  // A short write or a failed flush is a failed write, not a silently cut file.
  return closed && written == static_cast<size_t>(length > 0 ? length : 0);
}

XStringList XFile::GetFiles(const XPath& directory) {
  XStringList files;
  const std::unique_ptr<DIR, DirectoryCloser> listing(
      opendir(directory.FullName().ToCString()));
  if (!listing) return files;
  while (const dirent* entry = readdir(listing.get())) {
    if (IsDotEntry(entry->d_name)) continue;
    files.Append(directory.Combine(entry->d_name).FullName());
  }
  return files;
}
