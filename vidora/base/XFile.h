#ifndef VIDORA_BASE_XFILE_H
#define VIDORA_BASE_XFILE_H

#include <cstdio>

#include "base/XByteArray.h"
#include "base/XPath.h"
#include "base/XStringList.h"

// Owner of one open file stream, with whole-file helpers that create missing parent
// directories themselves. A file that cannot be opened leaves the object closed.
class XFile {
 public:
  enum FileMode { kRead = 1, kWrite = 2, kReadWrite = 3 };
  enum MoveMethod { kBegin = 0, kCurrent = 1, kEnd = 2 };

  // With kWrite, missing parent directories and the file itself are created first.
  XFile(const XPath& path, int mode, bool truncate);
  ~XFile();
  XFile(const XFile&) = delete;
  XFile& operator=(const XFile&) = delete;

  bool Vaild() const { return file_ != nullptr; }
  long long Size() const { return size_; }
  int Read(void* buffer, int length);
  int Write(const void* data, int length);
  bool Seek(long long offset, int from);
  int Close();

  // A regular file that can be opened for reading; false for a directory.
  static bool Exists(const XPath& path);
  // -1 for a directory, 0 when the file cannot be opened.
  static long long FileSize(const XPath& path);
  static XByteArray ReadAllBytes(const XPath& path);
  static bool WriteAllBytes(const XPath& path, const XByteArray& data);
  static bool WriteAllBytes(const XPath& path, const XString& text);
  // Every entry other than "." and "..", files and directories alike, in listing order.
  static XStringList GetFiles(const XPath& directory);

 private:
  static bool WriteWhole(const XPath& path, const void* data, long long length);

  FILE* file_ = nullptr;
  long long size_ = 0;
  long long position_ = 0;
  int mode_;
};

#endif  // VIDORA_BASE_XFILE_H
