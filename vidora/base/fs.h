#ifndef VIDORA_BASE_FS_H
#define VIDORA_BASE_FS_H

// Flat file-system helpers and the path functions behind XPath.

#include <cstdio>

#include "base/XString.h"

class XPath;

// The current directory with backslashes turned into "/"; "/" when it cannot be read.
XString XGetCurrentDirectory();
// Backslashes become "/", then "//" is replaced by "/" (by the rules of XString::Replace).
XString XFormatPath(const XString& path);
// Resolves path against base (the current directory when empty): "." and empty segments are
// skipped, ".." drops the last segment of base. The result starts with "/".
XString XConvertToAbsolutePath(const XString& path, const XString& base);

FILE* fs_wfopen(const XPath& path, const char* mode);
long long fs_ftelli64(FILE* file);
int fs_fseeki64(FILE* file, long long offset, int whence);
// Size of an open stream by seeking to the end and back; -1 when the seek to the end fails.
long long fs_fgetsize(FILE* file);
// Size of the file opened with "rb", or -1 when it cannot be opened.
long long fs_filesize(const XPath& path);
// Creates one directory with permissions 0777 less the process's mask.
bool CreateDirectoryInternal(const XPath& path);
// Whether the path's status can be read and names a directory.
bool IsDirectoryPath(const XPath& path);

#endif  // VIDORA_BASE_FS_H
