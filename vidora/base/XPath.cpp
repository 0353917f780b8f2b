#include "base/XPath.h"

#include "base/XFile.h"
#include "base/XStringList.h"
#include "base/fs.h"

void XPath::Init(const XString& path) {
  if (path.StartWith("/") || path.StartWith("\\")) {
    path_ = XFormatPath(path);
  } else {
    path_ = XConvertToAbsolutePath(path, XString());
  }
}

XString XPath::Name() const {
  const XStringList segments = path_.Split("/", true);
  return segments.Count() > 0 ? segments[segments.Count() - 1] : XString();
}

XString XPath::NameWithoutExtension() const {
  const XStringList pieces = Name().Split(".", true);
  return pieces.Count() > 0 ? pieces[0] : XString();
}

XString XPath::Extension() const {
  const XString name = Name();
  const int dot = name.LastIndexOf(".");
  return dot >= 0 ? name.Substring(dot) : XString();
}

XPath XPath::Directory(bool dropLast) const {
  XStringList segments = path_.Split("/", true);
  if ((dropLast || XFile::Exists(*this)) && segments.Count() > 0) {
    segments.RemoveAt(segments.Count() - 1, 1);
  }
  XString joined = segments.Join("/");
  if (path_.StartWith("/")) joined = XString("/") + joined;
  XPath result;
  result.path_ = joined;
  return result;
}

XPath XPath::ParentDirectory() const {
  return XPath(XConvertToAbsolutePath("../", Directory(false).FullName()));
}

XPath XPath::Combine(const XString& name) const {
  return XPath(path_ + "/" + name);
}

XPath XPath::ReplaceExtension(const XString& extension) const {
  const int dot = path_.LastIndexOf(".");
  const XString stem = dot >= 0 ? path_.Substring(0, dot + 1) : path_ + ".";
  XPath result;
  result.path_ = stem + extension;
  return result;
}
