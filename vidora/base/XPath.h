#ifndef VIDORA_BASE_XPATH_H
#define VIDORA_BASE_XPATH_H

#include "base/XString.h"

// An absolute path in one normalised form: starts with "/", "/" is the only separator,
// relative input is resolved against the current directory when the path is made. "." and
// ".." inside an absolute text are kept as they are.
class XPath {
 public:
  XPath() = default;
  XPath(const XString& path) { Init(path); }  // NOLINT(google-explicit-constructor)
  XPath(const char* path) { Init(path); }     // NOLINT(google-explicit-constructor)

  void Init(const XString& path);

  const XString& FullName() const { return path_; }
  // The last segment, e.g. b.tar.gz.
  XString Name() const;
  // The name up to its first dot, e.g. b.
  XString NameWithoutExtension() const;
  // From the name's last dot on, e.g. .gz; empty without a dot.
  XString Extension() const;
  // The path without its last segment when dropLast or when the path is an existing file.
  XPath Directory(bool dropLast) const;
  XPath ParentDirectory() const;
  XPath Combine(const XString& name) const;
  // Cuts the path after its last dot (or appends one) and appends extension (no dot).
  XPath ReplaceExtension(const XString& extension) const;

 private:
  XString path_;
};

#endif  // VIDORA_BASE_XPATH_H
